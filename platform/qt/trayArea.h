#pragma once

#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/platform.h"

class QSystemTrayIcon;

namespace bs {

class X11Desktop;

// The windows' notification-area icons over QSystemTrayIcon, which speaks either XEmbed (an X
// tray such as trayer or stalonetray) or StatusNotifierItem over D-Bus (KDE, GNOME with the
// AppIndicator extension, most panels of today).
//
// Clicks: XEmbed hosts pass the real mouse buttons, so a double-click arrives as one. A
// StatusNotifierItem host never reports a double-click: it sends an activate request for the
// primary click. Such a request comes while this process holds no mouse button down (the click
// happened in the host's process), and is the only way the user has to ask for the window; it
// therefore counts as the double-click, or a window hidden in such a host could never come back.
//
// A host that ends (the XEmbed manager's window destroyed, the StatusNotifierWatcher gone from
// the session bus) is reported through hostLost once no host is left to show icons; one that
// starts (a new XEmbed manager announcing itself, a watcher registering) through hostReturned,
// so that icons are put back.
class TrayArea : public QObject, public QAbstractNativeEventFilter {
public:
    TrayArea(X11Desktop* x11, std::function<void(WindowId, TrayMouse)> mouse,
             std::function<void()> hostLost, std::function<void()> hostReturned);
    ~TrayArea() override;

    static bool hostAvailable();
    // Puts up the window's icon; one already there is made anew, so that a host that came back
    // learns of it. false when no host is there to show it.
    bool add(WindowId window, const QIcon& icon, const QString& tip);
    bool modify(WindowId window, const QIcon& icon, const QString& tip);
    void remove(WindowId window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void create(WindowId window, const QIcon& icon, const QString& tip);
    // Reports what a burst of host events amounts to, once Qt has seen them too.
    void queueHostCheck();

    X11Desktop* m_x11;
    std::function<void(WindowId, TrayMouse)> m_mouse;
    std::function<void()> m_hostLost;
    std::function<void()> m_hostReturned;
    std::map<WindowId, std::unique_ptr<QSystemTrayIcon>> m_icons;
    bool m_checkQueued = false;
    bool m_hostEnded = false;
    bool m_hostStarted = false;
};

}  // namespace bs
