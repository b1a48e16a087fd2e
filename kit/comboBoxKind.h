#pragma once

#include <array>
#include <string_view>

#include "kit/commonProperties.h"
#include "kit/kindDescriptor.h"

namespace bs {

// The combo box kind as templates and the program know it.
struct ComboBoxKind : CommonProperties {
    static constexpr std::string_view kName = "组合框EX";
    static constexpr int32_t kText = 15;  // the edit part's text
    static constexpr std::array<EventSpec, 0> kEvents{};
    static const KindDescriptor& descriptor();
};

}  // namespace bs
