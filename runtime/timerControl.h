#pragma once

#include "kit/control.h"
#include "runtime/timerKind.h"

namespace bs {

// The run time's timer: fires its event once per period while the period is above 0. It keeps
// its rhythm through its window's wakeups, so it needs nothing of the run time but its window.
class TimerControl : public Control, public TimerKind {
public:
    using Control::Control;

    const KindDescriptor& kind() const override { return descriptor(); }

    int32_t period() const { return m_period; }
    // A negative period counts as 0. The period it already has changes nothing, so a running
    // timer keeps its rhythm; any other value restarts it, the first event one period later.
    void setPeriod(int32_t period);

    bool isShown() const override { return false; }
    bool takesMouse() const override { return false; }
    void wakeup(int64_t nowMs) override;

private:
    int32_t m_period = 0;
};

}  // namespace bs
