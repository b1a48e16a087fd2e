#pragma once

#include <array>
#include <string_view>

#include "kit/commonProperties.h"
#include "kit/kindDescriptor.h"

namespace bs {

// The window skin kind as templates know it.
struct WindowSkinKind : CommonProperties {
    static constexpr std::string_view kName = "窗口EX";
    static constexpr std::array<EventSpec, 0> kEvents{};
    static const KindDescriptor& descriptor();
};

}  // namespace bs
