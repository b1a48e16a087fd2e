#pragma once

#include <array>
#include <string_view>

#include "kit/commonProperties.h"
#include "kit/kindDescriptor.h"

namespace bs {

// The run time's timer kind as templates and the program know it.
struct TimerKind : CommonProperties {
    static constexpr std::string_view kName = "时钟";
    static constexpr int32_t kPeriod = 8;  // milliseconds; 0 stops the timer
    static constexpr int32_t kPeriodEvent = 0;
    static constexpr std::array<EventSpec, 1> kEvents{{{kPeriodEvent, 0}}};
    static const KindDescriptor& descriptor();
};

}  // namespace bs
