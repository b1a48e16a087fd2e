#include "runtime/trayIcon.h"

#include "kit/icoDecoder.h"
#include "runtime/runtime.h"
#include "runtime/window.h"

namespace bs {

namespace {

// A window hidden to an icon that no notification area holds could never be brought back: it is
// kept on the desktop minimised instead.
void noteTrayAnswer(Window& window, bool held) {
    window.tray().held = held;
    if (window.tray().icon && !held && !window.platform().isWindowVisible(window.nativeId())) {
        window.keepReachable();
    }
}

}  // namespace

void setWindowTrayIcon(Window& window, std::optional<std::span<const uint8_t>> icon,
                       std::optional<GbkText> tip) {
    Platform& platform = window.platform();
    // Bytes that make no icon count as no icon.
    IconId newIcon = 0;
    if (icon) {
        if (auto image = decodeIco(*icon)) newIcon = platform.createIcon(*image);
    }
    GbkText tipField = tip ? GbkText(tip->bytes().substr(0, kTrayTipBytes)) : GbkText();
    TrayRecord& record = window.tray();
    IconId oldIcon = record.icon;
    bool iconShown = false;
    if (newIcon) {
        if (!oldIcon) {
            iconShown = platform.trayAdd(window.nativeId(), newIcon, tipField);
        } else {
            iconShown = platform.trayModify(window.nativeId(), newIcon, tipField);
            platform.destroyIcon(oldIcon);
        }
    } else if (oldIcon) {
        platform.trayDelete(window.nativeId());
        platform.destroyIcon(oldIcon);
    }
    // The record follows the request, whatever the notification area answered.
    record.icon = newIcon;
    record.tip = newIcon ? tipField : GbkText();
    noteTrayAnswer(window, iconShown);
}

void trayIconLost(Window& window) {
    noteTrayAnswer(window, false);
}

void removeTrayIcon(Window& window) {
    setWindowTrayIcon(window, std::nullopt, std::nullopt);
}

void restoreTrayIcon(Window& window) {
    // The icon is put back and the window stays as it is; should the new notification area
    // refuse it, a hidden window is kept reachable as when the area went away.
    TrayRecord& record = window.tray();
    if (!record.icon) return;
    noteTrayAnswer(window, window.platform().trayAdd(window.nativeId(), record.icon, record.tip));
}

}  // namespace bs
