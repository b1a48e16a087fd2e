// The Linux desktop program: the window run time on Qt 6 Widgets.
#include <QApplication>

#include "app/handlers.h"
#include "platform/qt/platformChoice.h"
#include "platform/qt/qtPlatform.h"
#include "runtime/runtime.h"

int main(int argc, char** argv) {
    bs::choosePlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName("blink-sentinel");
    QGuiApplication::setDesktopFileName("blink-sentinel");
    // Hidden in the notification area, the program has no window shown and still runs; it
    // ends when the run time says so.
    QApplication::setQuitOnLastWindowClosed(false);
    std::unique_ptr<bs::Platform> platform = bs::createPlatform();
    // A fatal error returns -1, which the process reports as 255.
    return bs::runApplication(*platform, &bs::programEntry, bs::mainWindowHandlers());
}
