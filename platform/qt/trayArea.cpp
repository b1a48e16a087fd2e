/*
 * Keeps one QSystemTrayIcon per window in a map and turns its activation reasons into TrayMouse
 * messages for the mouse callback. Host changes arrive two ways. Over X11, a native event filter
 * asks X11Desktop what each xcb event means. Over D-Bus, a watcher follows the
 * StatusNotifierWatcher service name. Both paths only set a started or ended flag and queue one
 * zero-delay check, which asks Qt whether a host is there and then calls hostLost or hostReturned.
 */
#include "platform/qt/trayArea.h"

#include <QAbstractEventDispatcher>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <utility>

#include "platform/qt/x11Desktop.h"

namespace bs {

namespace {

const char* const kStatusNotifierWatcher = "org.kde.StatusNotifierWatcher";

TrayMouse translate(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            return TrayMouse::LeftDoubleClick;
        case QSystemTrayIcon::Trigger:
            // XEmbed delivers the left press itself; a host's activate request holds no button.
            return QGuiApplication::mouseButtons() & Qt::LeftButton ? TrayMouse::LeftUp
                                                                    : TrayMouse::LeftDoubleClick;
        case QSystemTrayIcon::Context:
            return TrayMouse::ContextMenu;
        // Middle clicks and any other reason map to Other, which the handler in create never
        // passes on.
        default:
            return TrayMouse::Other;
    }
}

}  // namespace

TrayArea::TrayArea(X11Desktop* x11, std::function<void(WindowId, TrayMouse)> mouse,
                   std::function<void()> hostLost, std::function<void()> hostReturned)
    : m_x11(x11),
      m_mouse(std::move(mouse)),
      m_hostLost(std::move(hostLost)),
      m_hostReturned(std::move(hostReturned)) {
    // nativeEventFilter uses m_x11 without a check, so the filter is installed only when there is
    // an X connection.
    if (m_x11) QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With no session bus, only the X path can report host changes.
    if (bus.isConnected()) {
        // Parented to this, so the watcher and its connections end with the TrayArea.
        auto* watcher = new QDBusServiceWatcher(
            kStatusNotifierWatcher, bus,
            QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
            this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
            m_hostStarted = true;
            queueHostCheck();
        });
        connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
            m_hostEnded = true;
            queueHostCheck();
        });
    }
}

TrayArea::~TrayArea() {
    // The dispatcher may already be gone at application shutdown.
    if (m_x11 && QAbstractEventDispatcher::instance()) {
        QAbstractEventDispatcher::instance()->removeNativeEventFilter(this);
    }
}

bool TrayArea::hostAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayArea::create(WindowId window, const QIcon& icon, const QString& tip) {
    auto trayIcon = std::make_unique<QSystemTrayIcon>(icon);
    trayIcon->setToolTip(tip);
    // The window id is captured, so each click names the window whose icon was clicked.
    connect(trayIcon.get(), &QSystemTrayIcon::activated, this,
            [this, window](QSystemTrayIcon::ActivationReason reason) {
                TrayMouse message = translate(reason);
                if (message != TrayMouse::Other) m_mouse(window, message);
            });
    trayIcon->show();
    // Assigning over an existing entry destroys the icon that was there.
    m_icons[window] = std::move(trayIcon);
}

bool TrayArea::add(WindowId window, const QIcon& icon, const QString& tip) {
    if (!hostAvailable()) return false;
    // The old icon is destroyed before the new one is made, so the host sees a fresh icon rather
    // than the same object.
    m_icons.erase(window);
    create(window, icon, tip);
    return true;
}

bool TrayArea::modify(WindowId window, const QIcon& icon, const QString& tip) {
    auto found = m_icons.find(window);
    // An unknown window gets no icon here; it must go through add first.
    if (found == m_icons.end() || !hostAvailable()) return false;
    found->second->setIcon(icon);
    found->second->setToolTip(tip);
    return true;
}

void TrayArea::remove(WindowId window) {
    m_icons.erase(window);
}

bool TrayArea::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Only xcb events can carry tray announcements or the manager's destruction.
    if (eventType != "xcb_generic_event_t") return false;
    switch (m_x11->trayChange(message)) {
        case X11Desktop::TrayChange::Announced:
            m_hostStarted = true;
            queueHostCheck();
            break;
        case X11Desktop::TrayChange::Gone:
            m_hostEnded = true;
            queueHostCheck();
            break;
        case X11Desktop::TrayChange::None:
            break;
    }
    // Always false: the event still reaches Qt, which listens on the same windows.
    return false;
}

void TrayArea::queueHostCheck() {
    // After Qt has seen the same events, and once for a burst of them: a host that ends and
    // another that starts at once leave a host to put the icons into.
    if (m_checkQueued) return;
    m_checkQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_checkQueued = false;
        // Both flags are read and cleared inside the timer, so events that arrive during the
        // callbacks queue a new check.
        bool ended = std::exchange(m_hostEnded, false);
        bool started = std::exchange(m_hostStarted, false);
        // Example: ended and started in one burst with a host present gives only hostReturned.
        // Ended with no host left gives hostLost. Started while Qt still sees no host reports
        // nothing.
        if (hostAvailable()) {
            if (started) m_hostReturned();
        } else if (ended) {
            m_hostLost();
        }
    });
}

}  // namespace bs
