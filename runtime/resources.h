#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace bs {

// Resources built into the program, by their path below resources/; empty when missing.
std::span<const uint8_t> resourceData(std::string_view name);
// The window template, configured at build time.
std::span<const uint8_t> templateData(std::string_view name);

}  // namespace bs
