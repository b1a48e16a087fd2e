#include "platform/qt/qtPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>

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
    QObject::connect(&m_wakeupTimer, &QTimer::timeout, [this] { deliverWakeup(); });
    m_tray = std::make_unique<TrayArea>(
        m_x11.get(),
        [this](WindowId window, TrayMouse message) {
            if (!m_listener || !find(window)) return;
            ++m_userInput;
            m_listener->trayMouse(window, message);
            --m_userInput;
        },
        [this] {
            if (m_listener) m_listener->trayRecreated();
        });
}

QtPlatform::~QtPlatform() {
    m_tray.reset();
    for (auto& [id, combo] : m_combos) delete combo.box.data();
    for (auto& [id, record] : m_windows) delete record.widget.data();
}

Size QtPlatform::screenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    QRect full = screen->geometry();
    return {full.width(), full.height()};
}

int64_t QtPlatform::nowMs() {
    return m_clock.elapsed();
}

void QtPlatform::scheduleWakeup(int64_t deadlineMs) {
    m_deadline = deadlineMs;
    if (deadlineMs < 0) {
        m_wakeupTimer.stop();
        return;
    }
    m_wakeupTimer.start(int(std::clamp<int64_t>(deadlineMs - nowMs(), 0, INT32_MAX)));
}

void QtPlatform::deliverWakeup() {
    if (m_deadline < 0) return;
    // The timer keeps its own whole milliseconds; should it come a fraction early by this
    // clock, wait out the rest rather than wake the run time for nothing.
    int64_t left = m_deadline - nowMs();
    if (left > 0) {
        m_wakeupTimer.start(int(std::min<int64_t>(left, INT32_MAX)));
        return;
    }
    m_deadline = -1;
    if (m_listener) m_listener->wakeup();
}

int32_t QtPlatform::runLoop() {
    if (m_quitCode) return *std::exchange(m_quitCode, std::nullopt);
    m_running = true;
    int code = QApplication::exec();
    m_running = false;
    m_quitCode.reset();
    return code;
}

void QtPlatform::quit(int32_t code) {
    m_quitCode = code;
    if (m_running) QCoreApplication::exit(code);
}

QtPlatform::WindowRecord* QtPlatform::find(WindowId id) {
    auto found = m_windows.find(id);
    return found == m_windows.end() || !found->second.widget ? nullptr : &found->second;
}

QtPlatform::ComboRecord* QtPlatform::findCombo(ComboId id) {
    auto found = m_combos.find(id);
    return found == m_combos.end() || !found->second.box ? nullptr : &found->second;
}

}  // namespace bs
