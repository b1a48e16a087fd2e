// The Linux desktop program: the window run time on Qt 6 Widgets. It sits above every layer, so
// that the app stays free of Qt and the backend knows nothing of the run time.
#include <QApplication>
#include <QDir>
#include <memory>

#include "app/handlers.h"
#include "platform/platform.h"
#include "platform/qt/platformChoice.h"
#include "runtime/runtime.h"

int main(int argc, char** argv) {
    bs::choosePlatform();
    // The program takes nothing from its command line, Qt's own options included; the
    // environment (QT_QPA_PLATFORM ...) still chooses as Qt does.
    char fallbackName[] = "blink-sentinel";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);
    // As on Windows, the program's folder becomes the current folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QApplication::setApplicationName("blink-sentinel");
    QGuiApplication::setDesktopFileName("blink-sentinel");
    // Hidden in the notification area, the program has no window shown and still runs; it
    // ends when the run time says so.
    QApplication::setQuitOnLastWindowClosed(false);
    std::unique_ptr<bs::Platform> platform = bs::createPlatform();
    // A fatal error returns -1, which the process reports as 255.
    return bs::runApplication(*platform, &bs::programEntry, bs::mainWindowHandlers());
}
