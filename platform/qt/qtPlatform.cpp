/*
 * Implements Platform on Qt Widgets with an X11 connection made at construction. Windows and combo
 * boxes live in id-keyed tables whose widget pointers read as null once Qt deletes the widget, so
 * find() and findCombo() treat such records as absent. The clock starts when the object is made,
 * wakeups come from one single-shot precise timer, and tray events come from a TrayArea whose
 * callbacks reach the listener only once one is set. runLoop and quit share m_quitCode, so a quit
 * made before the loop starts is not lost.
 */
#include "platform/qt/qtPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QScreen>
#include <algorithm>

#include "platform/qt/trayArea.h"
#include "platform/qt/x11Desktop.h"

namespace bs {

std::unique_ptr<Platform> createPlatform() {
    return std::make_unique<QtPlatform>();
}

QtPlatform::QtPlatform() : m_x11(X11Desktop::connect()) {
    m_clock.start();
    m_wakeupTimer.setSingleShot(true);
    m_wakeupTimer.setTimerType(Qt::PreciseTimer);
    // The timer keeps whole milliseconds and may come a fraction early by this clock; the run
    // time re-arms for whatever is not due yet.
    QObject::connect(&m_wakeupTimer, &QTimer::timeout, [this] {
        if (m_listener) m_listener->wakeup();
    });
    m_tray = std::make_unique<TrayArea>(
        m_x11.get(),
        [this](WindowId window, TrayMouse message) {
            // Tray clicks for a window whose widget is gone are dropped.
            if (m_listener && find(window)) m_listener->trayMouse(window, message);
        },
        [this] {
            if (m_listener) m_listener->trayLost();
        },
        [this] {
            if (m_listener) m_listener->trayRecreated();
        });
}

QtPlatform::~QtPlatform() {
    m_tray.reset();
    // A widget already gone gives a null pointer, and deleting null does nothing.
    for (auto& [id, combo] : m_combos) delete combo.box.data();
    for (auto& [id, record] : m_windows) delete record.widget.data();
}

Size QtPlatform::screenSize() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    QRect full = screen->geometry();
    return {full.width(), full.height()};
}

Point QtPlatform::primaryOrigin() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    QPoint corner = screen->geometry().topLeft();
    return {corner.x(), corner.y()};
}

Color QtPlatform::buttonFaceColor() const {
    QColor face = QApplication::palette().color(QPalette::Button);
    return {uint8_t(face.red()), uint8_t(face.green()), uint8_t(face.blue())};
}

int64_t QtPlatform::nowMs() const {
    return m_clock.elapsed();
}

void QtPlatform::scheduleWakeup(int64_t deadlineMs) {
    if (deadlineMs < 0) {
        m_wakeupTimer.stop();
        return;
    }
    // A deadline 250 ms past now starts the timer at 250; one already past starts it at 0, due on
    // the next loop pass; the clamp keeps very far deadlines within an int.
    m_wakeupTimer.start(int(std::clamp<int64_t>(deadlineMs - nowMs(), 0, INT32_MAX)));
}

int32_t QtPlatform::runLoop() {
    // A quit that came before the loop ran is answered at once and cleared, so the next call waits
    // again.
    if (m_quitCode) return *std::exchange(m_quitCode, std::nullopt);
    m_running = true;
    int code = QApplication::exec();
    m_running = false;
    // Cleared so that a later runLoop does not return at once with this code.
    m_quitCode.reset();
    return code;
}

void QtPlatform::quit(int32_t code) {
    m_quitCode = code;
    // Outside the loop, storing the code is all; the next runLoop returns it.
    if (m_running) QCoreApplication::exit(code);
}

// A record whose widget is gone (deleted with its parent, or by Qt) stands for nothing.
QtPlatform::WindowRecord* QtPlatform::find(WindowId id) {
    WindowRecord* record = m_windows.find(id);
    return record && record->widget ? record : nullptr;
}

const QtPlatform::WindowRecord* QtPlatform::find(WindowId id) const {
    const WindowRecord* record = m_windows.find(id);
    return record && record->widget ? record : nullptr;
}

QtPlatform::ComboRecord* QtPlatform::findCombo(ComboId id) {
    ComboRecord* combo = m_combos.find(id);
    return combo && combo->box ? combo : nullptr;
}

}  // namespace bs
