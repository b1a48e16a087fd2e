#pragma once

#include <array>
#include <string_view>

#include "kit/commonProperties.h"
#include "kit/kindDescriptor.h"

namespace bs {

// The label kind as templates and the program know it.
struct LabelKind : CommonProperties {
    static constexpr std::string_view kName = "标签EX";
    static constexpr int32_t kText = 8;
    // The click passes the pointer inside the label as y * 65536 + x, and the handle of the
    // control that took the press (0 when it was not this one).
    static constexpr int32_t kClickEvent = 5;
    static constexpr std::array<EventSpec, 1> kEvents{{{kClickEvent, 2}}};
    static const KindDescriptor& descriptor();
};

}  // namespace bs
