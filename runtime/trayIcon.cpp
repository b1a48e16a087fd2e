#include "runtime/trayIcon.h"

#include "kit/icoDecoder.h"
#include "runtime/runtime.h"
#include "runtime/window.h"

namespace bs {

void setWindowTrayIcon(Window& window, std::optional<std::span<const uint8_t>> icon,
                       std::optional<std::string> tip) {
    Platform& platform = window.platform();
    // Bytes that make no icon count as no icon.
    IconId newIcon = 0;
    if (icon) {
        if (auto image = decodeIco(*icon)) newIcon = platform.createIcon(*image);
    }
    std::string tipField = tip ? tip->substr(0, std::min(tip->size(), kTrayTipBytes)) : "";
    IconId oldIcon = window.trayIcon();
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
    window.setTrayIconRecord(newIcon, newIcon ? tipField : std::string());
    // A window hidden to an icon that no notification area shows could never be brought back:
    // it stays on the desktop minimised instead, until the notification area returns.
    if (newIcon && !iconShown && !platform.isWindowVisible(window.nativeId())) {
        window.keepReachable();
    }
}

void removeTrayIcon(Window& window) {
    setWindowTrayIcon(window, std::nullopt, std::nullopt);
}

void restoreTrayIcon(Window& window) {
    if (!window.trayIcon()) return;
    window.platform().trayAdd(window.nativeId(), window.trayIcon(), window.trayTip());
}

}  // namespace bs
