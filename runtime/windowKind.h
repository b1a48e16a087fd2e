#pragma once

#include <array>
#include <string_view>

#include "kit/commonProperties.h"
#include "kit/kindDescriptor.h"

namespace bs {

// The window as templates and the program know it.
struct WindowKind : CommonProperties {
    static constexpr std::string_view kName = "窗口";
    // The window addressed as a control of its own.
    static constexpr uint32_t kSelf = 0x06010000;

    static constexpr int32_t kCaption = 8;
    static constexpr int32_t kBorder = 9;
    static constexpr int32_t kBackColor = 10;
    static constexpr int32_t kControlBox = 15;
    static constexpr int32_t kMaxButton = 16;
    static constexpr int32_t kMinButton = 17;
    static constexpr int32_t kWindowState = 18;
    static constexpr int32_t kMovable = 19;
    static constexpr int32_t kIcon = 20;
    static constexpr int32_t kEnterMovesFocus = 21;
    static constexpr int32_t kEscCloses = 22;
    static constexpr int32_t kF1Help = 23;
    static constexpr int32_t kShowInTaskbar = 26;
    static constexpr int32_t kShape = 28;
    static constexpr int32_t kAlwaysOnTop = 29;
    static constexpr int32_t kClassName = 31;

    // The values of the window state property. Once the window exists centred is only written:
    // a centred window reads back as normal.
    enum State : int32_t {
        kStateNormal = 0,
        kStateCentred = 1,
        kStateMinimized = 2,
        kStateMaximized = 3
    };

    enum Event : int32_t {
        kCreated = 0,
        kQueryClose = 1,
        kDestroyed = 2,
        kMoved = 3,
        kResized = 4,
        kTrayEvent = 9,  // passes the TrayAction below
        kQueryUnload = 12
    };
    // What the user did to the notification-area icon; a context-menu request counts as a right
    // release.
    enum TrayAction : int32_t { kTrayLeftUp = 1, kTrayDoubleClick = 2, kTrayRightUp = 3 };
    static constexpr std::array<EventSpec, 7> kEvents{{{kCreated, 0},
                                                       {kQueryClose, 0},
                                                       {kDestroyed, 0},
                                                       {kMoved, 0},
                                                       {kResized, 0},
                                                       {kTrayEvent, 1},
                                                       {kQueryUnload, 0}}};
    static const KindDescriptor& descriptor();
};

}  // namespace bs
