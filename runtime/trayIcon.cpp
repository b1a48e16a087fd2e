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
    record.tipGbk = newIcon ? tipField : std::string();
    record.held = iconShown;
    if (newIcon && !iconShown && !platform.isWindowVisible(window.nativeId())) {
        window.keepReachable();
    }
}

void trayIconLost(Window& window) {
    window.tray().held = false;
    // Hidden in a notification area that is gone, the window comes back minimised.
    if (window.tray().icon && !window.platform().isWindowVisible(window.nativeId())) {
        window.keepReachable();
    }
}

void removeTrayIcon(Window& window) {
    setWindowTrayIcon(window, std::nullopt, std::nullopt);
}

void restoreTrayIcon(Window& window) {
    // The icon is put back; the window stays as it is.
    TrayRecord& record = window.tray();
    if (!record.icon) return;
    record.held = window.platform().trayAdd(window.nativeId(), record.icon, record.tipGbk);
}

}  // namespace bs
