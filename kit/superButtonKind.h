#pragma once

#include <array>
#include <string_view>

#include "kit/commonProperties.h"
#include "kit/kindDescriptor.h"

namespace bs {

// The skinned button kind as templates and the program know it.
struct SuperButtonKind : CommonProperties {
    static constexpr std::string_view kName = "超级按钮EX";
    static constexpr int32_t kClickEvent = 0;
    static constexpr std::array<EventSpec, 1> kEvents{{{kClickEvent, 0}}};
    static const KindDescriptor& descriptor();
};

}  // namespace bs
