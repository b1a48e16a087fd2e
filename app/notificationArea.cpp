/*
 * Moves the main window between the screen and the notification area. The hide link, or a
 * minimise, hides the window and sets the tray icon with its tip. A double click on that icon
 * shows and restores the window, then calls setTrayIcon with no icon data.
 */
#include "app/controls.h"
#include "app/handlers.h"
#include "app/texts.h"
#include "app/trayIconData.h"
#include "runtime/runtimeApi.h"

namespace bs {

namespace {

void hideToTray() {
    writeProperty(kMainWindow, kMainWindowSelf, WindowKind::kVisible, 0);
    setTrayIcon(kMainWindow, kMainWindowSelf, trayIconData(), kTrayTipText);
}

}  // namespace

void onHideToTrayLinkClick(int32_t, int32_t) {
    hideToTray();
}

void onMainWindowMoved() {
    if (valueToInt(readProperty(kMainWindow, kMainWindowSelf, WindowKind::kWindowState)) ==
        WindowKind::kStateMinimized) {
        hideToTray();
    }
}

void onTrayIconEvent(int32_t event) {
    if (event != WindowKind::kTrayDoubleClick) return;
    // Shown first: restoring acts only on a visible window.
    writeProperty(kMainWindow, kMainWindowSelf, WindowKind::kVisible, 1);
    writeProperty(kMainWindow, kMainWindowSelf, WindowKind::kWindowState, WindowKind::kStateNormal);
    setTrayIcon(kMainWindow, kMainWindowSelf);
}

}  // namespace bs
