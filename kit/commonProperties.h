#pragma once

#include <cstdint>

namespace bs {

// The property numbers every kind shares, the window included; each kind numbers its own
// properties from 8 upward.
struct CommonProperties {
    static constexpr int32_t kLeft = 0;
    static constexpr int32_t kTop = 1;  // a control's is measured in its parent
    static constexpr int32_t kWidth = 2;
    static constexpr int32_t kHeight = 3;
    static constexpr int32_t kTag = 4;
    static constexpr int32_t kVisible = 5;
    static constexpr int32_t kDisabled = 6;
    static constexpr int32_t kCursor = 7;
};

}  // namespace bs
