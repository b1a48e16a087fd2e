#pragma once

// The Linux desktop under Qt 6 Widgets, implementing the platform interface for a real X11
// session (Wayland sessions run it through XWayland). It carries out what the run time asks and
// decides nothing itself. In the order of platform.h, it implements:
// - screenSize: the primary monitor's full size. Every place it hands over or takes (moveWindow,
//   windowRect, the desktop's moves, pointer positions) is translated by the primary monitor's
//   top-left corner on the X desktop, so that the run time's origin is that corner;
// - buttonFaceColor: the application palette's button colour;
// - nowMs and scheduleWakeup: a monotonic clock and one precise single-shot timer (it may come a
//   fraction of a millisecond early; the run time re-arms);
// - createWindow: a frameless top-level window carrying the program icon (_NET_WM_ICON) and the
//   taskbar entry asked for, painted wholly through the listener and only where invalidated;
// - windowRect and moveWindow, with the window manager's echoes of our own moves and its passing
//   places told apart from the moves the desktop makes, which are reported through moved();
// - showWindow: Hide withdraws the window, Show maps it in its state, Restore and Maximize bring
//   it to theirs and raise it, Minimize iconifies it. With Activation::Take it is activated
//   (unless minimised); with Leave it is mapped without the focus (_NET_WM_USER_TIME 0), an
//   iconic window is restored as a pager restores it (the window manager would activate it if
//   Qt mapped it again), and it is raised through the manager as a pager raises it. States the
//   manager passes through on the way to the one asked for are not reported as its own;
// - isWindowVisible and windowState, with the states the user or the manager gives the window
//   reported through moved();
// - setTopmost: the manager's above state, and a raise to the top of the layer the window is
//   then in (not while it is minimised), neither of which activates it;
// - setTaskbarEntry: the manager's skip-taskbar and skip-pager states; a hidden window takes
//   them along to its next map;
// - setWindowEnabled, invalidate, createControl (a handle only: the kit draws every control);
// - native editable combo boxes (QComboBox) mirroring the kit;
// - icons and the notification area: XEmbed hosts and StatusNotifierItem hosts, through
//   QSystemTrayIcon. trayLost() is reported when the XEmbed manager's window ends or the
//   StatusNotifierWatcher leaves the session bus and no host is left; trayRecreated() when a
//   new manager announces itself or a watcher registers;
// - shellExecute: http and https addresses handed to xdg-open as its one argument;
// - messageBox: an application-modal QMessageBox with the buttons asked for;
// - runLoop and quit over QApplication's loop.
// What it cannot do:
// - Maximize covers the monitor the window manager chooses (the window's own), which is the
//   primary one only while the window lies on it;
// - the window manager may still refuse the focus to a request with Activation::Take;
// - shellExecute has no show state to give xdg-open, and opens nothing but web addresses;
// - an XEmbed manager that gives up its selection while its window lives on is not taken for
//   gone; where hosts of both kinds run, losing the one that holds the icon reports nothing,
//   since Qt keeps its icons with the kind it chose at start;
// - a StatusNotifierItem host reports no double-click: its activate request stands for one;
// - without X11 (a native Wayland session) the compositor places the windows, the above state
//   and the missing taskbar entry fall back to Qt's window flags (each change makes a new native
//   window, and the compositor may ignore them), raising is the compositor's to grant, and a
//   notification area that goes away is noticed only through the StatusNotifierWatcher.

#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <memory>
#include <optional>

#include "platform/handleTable.h"
#include "platform/platform.h"
#include "platform/qt/nativeWindow.h"

class QComboBox;

namespace bs {

class TrayArea;
class X11Desktop;

class QtPlatform : public Platform, private NativeWindowEvents {
public:
    QtPlatform();
    ~QtPlatform() override;

    void setListener(PlatformListener* listener) override { m_listener = listener; }
    Size screenSize() const override;
    Color buttonFaceColor() const override;
    int64_t nowMs() const override;
    void scheduleWakeup(int64_t deadlineMs) override;
    WindowId createWindow(const WindowSpec& spec) override;
    void destroyWindow(WindowId window) override;
    Rect windowRect(WindowId window) const override;
    void moveWindow(WindowId window, Rect outer) override;
    void showWindow(WindowId window, ShowCommand command, Activation activation) override;
    bool isWindowVisible(WindowId window) const override;
    WindowState windowState(WindowId window) const override;
    void setTopmost(WindowId window, bool topmost) override;
    void setTaskbarEntry(WindowId window, bool entry) override;
    void setWindowEnabled(WindowId window, bool enabled) override;
    void invalidate(WindowId window, Rect area) override;
    ControlId createControl(WindowId window, const Utf8Text& name) override;
    ComboId createCombo(WindowId window, Rect area, const FontSpec& font) override;
    void destroyCombo(ComboId combo) override;
    void setComboGeometry(ComboId combo, Rect area) override;
    void setComboVisible(ComboId combo, bool visible) override;
    void setComboText(ComboId combo, const GbkText& text) override;
    void addComboItem(ComboId combo, const GbkText& text) override;
    IconId createIcon(const Image& image) override;
    void destroyIcon(IconId icon) override { m_icons.erase(icon); }
    bool trayAdd(WindowId window, IconId icon, const GbkText& tip) override;
    bool trayModify(WindowId window, IconId icon, const GbkText& tip) override;
    void trayDelete(WindowId window) override;
    void shellExecute(const ShellRequest& request) override;
    MessageAnswer messageBox(const MessageBoxRequest& request) override;
    int32_t runLoop() override;
    void quit(int32_t code) override;

private:
    struct PendingMove {
        QPoint place;  // desktop coordinates
        int64_t askedMs = 0;
    };
    struct WindowRecord {
        QPointer<NativeWindow> widget;
        Rect rect;  // the normal place, kept while minimised or maximised
        bool visible = false;
        WindowState state = WindowState::Normal;
        bool topmost = false;
        bool taskbarEntry = false;
        // Places asked for that the window system has not confirmed yet.
        std::deque<PendingMove> pendingMoves;
        int applying = 0;  // inside our own change of the window: its echoes are ours
        // The state last asked of the window manager, until it is reported or the time is up.
        std::optional<WindowState> expectedState;
        int64_t expectedUntilMs = 0;
        bool quietRestore = false;  // restored through the window manager, not through Qt
        bool placeCheckQueued = false;
    };
    struct ComboRecord {
        QPointer<QComboBox> box;
        WindowId window = 0;
        int applying = 0;
    };

    // NativeWindowEvents
    void windowPaint(WindowId window, QPainter& painter, QRect area) override;
    void windowMouse(WindowId window, MouseAction action, MouseButton button,
                     QPointF globalPosition, QPointF localPosition) override;
    void windowKey(WindowId window, Key key, unsigned modifiers) override;
    void windowCloseRequested(WindowId window) override;
    void windowStateChangedByDesktop(WindowId window) override;
    void windowMovedByDesktop(WindowId window, QPoint topLeft) override;

    WindowRecord* find(WindowId id);
    const WindowRecord* find(WindowId id) const;
    ComboRecord* findCombo(ComboId id);
    // Null when the image is empty or short of pixels.
    static QIcon iconFrom(const Image& image);
    // The primary monitor's top-left corner on the X desktop.
    static Point primaryOrigin();
    // A window's normal place on the X desktop.
    static QPoint desktopPlace(const WindowRecord& record);
    // The window is on its way to its recorded place.
    void expectPlace(WindowRecord& record);
    // Maps a hidden window in its current state, or brings a shown one to it and raises it;
    // activates it if asked.
    void reveal(WindowRecord& record, bool activate);
    void applyQtState(WindowRecord& record);
    void raiseWithoutActivating(WindowRecord& record);
    // Without X11, only a window type or flag can carry the above state and the missing taskbar
    // entry; changing one makes a new native window.
    void applyFallbackFlags(WindowRecord& record);
    void expectState(WindowRecord& record, WindowId id);
    // Looks again where the window is once the places asked for have expired.
    void queuePlaceCheck(WindowRecord& record, WindowId id);
    void notifyMoved(WindowId id) {
        if (m_listener) m_listener->moved(id);
    }

    PlatformListener* m_listener = nullptr;
    QElapsedTimer m_clock;
    QTimer m_wakeupTimer;
    std::unique_ptr<X11Desktop> m_x11;
    std::unique_ptr<TrayArea> m_tray;
    HandleTable<WindowId, WindowRecord> m_windows;
    ControlHandles m_controls;
    HandleTable<ComboId, ComboRecord> m_combos;
    HandleTable<IconId, QIcon> m_icons;
    bool m_running = false;
    std::optional<int32_t> m_quitCode;
};

}  // namespace bs
