#pragma once

#include <cstdlib>
#include <memory>

namespace bs {

// xcb hands over every reply, and every error it reports to the caller, in memory the caller
// frees with free(); an owner frees it on every path out.
struct XcbFree {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbFree>;

}  // namespace bs
