#include "app/controls.h"
#include "app/handlers.h"
#include "app/texts.h"
#include "app/trayIconData.h"
#include "runtime/runtimeApi.h"

namespace bs {

namespace {

constexpr int32_t kTrayDoubleClick = 2;

void hideToTray() {
    writeProperty(kMainWindow, kMainWindowSelf, kVisibleProperty, 0);
    setTrayIcon(kMainWindow, kMainWindowSelf, trayIconData(), std::string(kTrayTipText));
}

}  // namespace

void onHideToTrayLinkClick(int32_t, int32_t) {
    hideToTray();
}

void onMainWindowMoved() {
    if (valueToInt(readProperty(kMainWindow, kMainWindowSelf, kWindowStateProperty)) ==
        kWindowStateMinimized) {
        hideToTray();
    }
}

void onTrayIconEvent(int32_t event) {
    if (event != kTrayDoubleClick) return;
    // Shown first: restoring acts only on a visible window.
    writeProperty(kMainWindow, kMainWindowSelf, kVisibleProperty, 1);
    writeProperty(kMainWindow, kMainWindowSelf, kWindowStateProperty, kWindowStateNormal);
    setTrayIcon(kMainWindow, kMainWindowSelf);
}

}  // namespace bs
