#include "runtime/timerControl.h"

#include "runtime/runtime.h"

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
    stop();
    m_period = period;
    if (period == 0) return;
    Runtime& runtime = Runtime::current();
    int64_t now = runtime.platform().nowMs();
    m_entry = runtime.scheduler().add(
        now + period, period, [this](int64_t) { host().fireEvent(*this, kPeriodEvent, 0, 0); });
    runtime.reschedule();
}

void TimerControl::released() {
    stop();
}

void TimerControl::stop() {
    if (m_entry == 0) return;
    Runtime& runtime = Runtime::current();
    runtime.scheduler().cancel(m_entry);
    m_entry = 0;
    runtime.reschedule();
}

}  // namespace bs
