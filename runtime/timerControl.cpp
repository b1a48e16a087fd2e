/*
 * Gives the timer its property table and its rhythm. A nonzero period asks the host for a wakeup
 * one period from now that repeats every period. Each wakeup fires the timer's one event with both
 * arguments 0.
 */
#include "runtime/timerControl.h"

namespace bs {

const KindDescriptor& TimerKind::descriptor() {
    static const PropertyTable table{
        {property<&TimerControl::period, &TimerControl::setPeriod>(kPeriod, "period")},
        &Control::commonPropertyTable()};
    static const KindDescriptor kind = controlKind<TimerControl>(table);
    return kind;
}

void TimerControl::setPeriod(int32_t period) {
    if (period < 0) period = 0;
    if (period == m_period) return;
    m_period = period;
    if (period == 0) {
        host().cancelWakeup(*this);
    } else {
        host().requestWakeup(*this, host().platform().nowMs() + period, period);
    }
}

void TimerControl::wakeup(int64_t) {
    host().fireEvent(*this, kPeriodEvent, 0, 0);
}

}  // namespace bs
