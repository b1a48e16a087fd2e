#pragma once

#include "platform/platform.h"

namespace bs {

// A window's notification-area icon as the run time last asked for it, and what came of that.
struct TrayRecord {
    IconId icon = 0;  // 0: the window shows no icon
    GbkText tip;
    // Whether a notification area holds the icon now.
    bool held = false;
    // Hidden while no notification area held its icon, the window was left minimised with a
    // taskbar entry instead, until it is restored.
    bool keptReachable = false;
};

}  // namespace bs
