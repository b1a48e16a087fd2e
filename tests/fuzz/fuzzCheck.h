#pragma once

#include <cstdio>
#include <cstdlib>

namespace bs::fuzz {

// A promise of the code under test that an input broke: said on standard error, then a crash,
// which libFuzzer keeps as a finding and the corpus replay reports as a failure.
inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

}  // namespace bs::fuzz
