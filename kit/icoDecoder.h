#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/image.h"

namespace bs {

// Decodes the largest 32-bit bitmap image of an ICO file. Its alpha channel is used, or its
// one-bit mask when every alpha byte is 0. Images of other depths and PNG-compressed images are
// passed over; a file with none left, or with a directory entry or image that does not lie inside
// the data, gives nullopt.
std::optional<Image> decodeIco(std::span<const uint8_t> bytes);

}  // namespace bs
