#pragma once

#include <cstdint>
#include <map>

#include "runtime/scheduler.h"

namespace bs {

class Control;
class Runtime;

// The wakeups a window's controls asked for (an animation's next frame, a timer's periods), on
// the run time's scheduler: one at most a control, all cancelled with the window.
class ControlWakeups {
public:
    explicit ControlWakeups(Runtime& runtime) : m_runtime(runtime) {}
    ~ControlWakeups() { cancelAll(); }
    ControlWakeups(const ControlWakeups&) = delete;
    ControlWakeups& operator=(const ControlWakeups&) = delete;

    // Replaces the control's wakeup; a period of 0 is one call.
    void request(Control& control, int64_t deadlineMs, int64_t periodMs);
    void cancel(const Control& control);
    void cancelAll();

private:
    Runtime& m_runtime;
    std::map<const Control*, Scheduler::Id> m_entries;
};

}  // namespace bs
