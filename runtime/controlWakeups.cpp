#include "runtime/controlWakeups.h"

#include "kit/control.h"
#include "runtime/runtime.h"

namespace bs {

void ControlWakeups::request(Control& control, int64_t deadlineMs, int64_t periodMs) {
    Scheduler& scheduler = m_runtime.scheduler();
    auto found = m_entries.find(&control);
    if (found != m_entries.end()) scheduler.cancel(found->second);
    m_entries[&control] =
        scheduler.add(deadlineMs, periodMs, [this, &control, periodMs](int64_t now) {
            if (periodMs == 0) m_entries.erase(&control);
            // The control may end its window from here (a timer's handler that closes it), so
            // nothing of this object is touched after the call.
            control.wakeup(now);
        });
    m_runtime.reschedule();
}

void ControlWakeups::cancel(const Control& control) {
    auto found = m_entries.find(&control);
    if (found == m_entries.end()) return;
    m_runtime.scheduler().cancel(found->second);
    m_entries.erase(found);
    m_runtime.reschedule();
}

void ControlWakeups::cancelAll() {
    if (m_entries.empty()) return;
    for (const auto& [control, id] : m_entries) m_runtime.scheduler().cancel(id);
    m_entries.clear();
    m_runtime.reschedule();
}

}  // namespace bs
