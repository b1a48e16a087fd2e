#pragma once

#include <array>
#include <string_view>

#include "kit/commonProperties.h"
#include "kit/kindDescriptor.h"

namespace bs {

// The picture box kind as templates know it.
struct PictureBoxKind : CommonProperties {
    static constexpr std::string_view kName = "图片框EX";
    static constexpr std::array<EventSpec, 0> kEvents{};
    static const KindDescriptor& descriptor();
};

}  // namespace bs
