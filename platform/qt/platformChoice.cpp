#include "platform/qt/platformChoice.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>

namespace bs {

namespace {

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";

// DISPLAY alone is no proof: a session may name a display that is gone or refuses us, and Qt's
// xcb platform, once chosen, ends the program where it cannot connect instead of trying the next.
bool xDisplayOpens() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

// The variable is how the choice reaches Qt, and Qt reads it once, while the application object
// is made; left set, it would also reach every program this one starts (the browser behind a
// web link), forcing a Qt browser off Wayland. Routines added with qAddPreRoutine run inside
// that constructor; the variable goes only once Qt has its platform, and should Qt ever run them
// before it chooses, the variable stays rather than the choice being lost.
void forgetPlatformVariable() {
    if (!QGuiApplication::platformName().isEmpty()) qunsetenv(kPlatformVariable);
}

}  // namespace

void choosePlatform() {
    if (!qEnvironmentVariableIsEmpty(kPlatformVariable) || !xDisplayOpens()) return;
    qputenv(kPlatformVariable, "xcb");
    qAddPreRoutine(&forgetPlatformVariable);
}

}  // namespace bs
