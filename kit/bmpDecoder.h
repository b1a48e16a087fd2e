#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/image.h"

namespace bs {

// Decodes an uncompressed 24- or 32-bit Windows bitmap file, bottom-up or top-down. A 32-bit
// bitmap keeps its fourth byte as alpha, unless its bit fields say it has none. Other depths,
// compressions and bit field layouts, and files whose pixels do not all lie inside the data, give
// nullopt.
std::optional<Image> decodeBmp(std::span<const uint8_t> bytes);

}  // namespace bs
