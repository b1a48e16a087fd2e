// The smallest program of the same kind, for comparing footprints: one frameless Qt window of
// the program's size with a notification-area icon, and nothing else. With --tick it also wakes
// once a second on a precise timer, as a countdown does: the cost of that wakeup on this machine.
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle("footprint-baseline");
    window.resize(287, 345);
    QPixmap pixmap(80, 80);
    pixmap.fill(QColor(40, 120, 140));
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.setToolTip("baseline");
    tray.show();
    window.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    if (argc > 1 && QString(argv[1]) == "--tick") tick.start(1000);
    return application.exec();
}
