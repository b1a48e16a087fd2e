#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace bs {

// Decodes a still image (BMP) from resource bytes; a missing or broken resource gives nullptr,
// and the control then draws without it.
std::shared_ptr<const Image> loadStillImage(std::span<const uint8_t> bytes);

}  // namespace bs
