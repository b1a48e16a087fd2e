#pragma once

#include <array>
#include <string_view>

#include "kit/commonProperties.h"
#include "kit/kindDescriptor.h"

namespace bs {

// The tab control kind as templates and the program know it.
struct TabControlKind : CommonProperties {
    static constexpr std::string_view kName = "选择夹EX";
    static constexpr int32_t kPage = 8;  // the current page, counted from 1
    static constexpr std::array<EventSpec, 0> kEvents{};
    static const KindDescriptor& descriptor();
};

}  // namespace bs
