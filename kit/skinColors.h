#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/geometry.h"

namespace bs {

// The tab control's colour set, a small data file of the skin.
struct SkinColors {
    Color background{240, 244, 248, 255};
    Color border{160, 170, 180, 255};
    Color titleBar{220, 230, 240, 255};
    Color titleText{40, 50, 60, 255};
};

// Reads {"background": [r,g,b], "border": ..., "titleBar": ..., "titleText": ...}; nullopt when
// the data is not such an object.
std::optional<SkinColors> parseSkinColors(std::span<const uint8_t> json);

}  // namespace bs
