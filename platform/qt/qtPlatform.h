#pragma once

// The Linux desktop under Qt 6 Widgets, implementing the platform interface for a real X11
// session (Wayland sessions run it through XWayland).
//
// What it implements: one frameless top-level window per createWindow, painted wholly through
// the listener on a QPainter and repainted only where invalidated; mouse and keys in window
// coordinates; the window operations (hidden, shown, minimised and restored through the window
// manager, kept above other windows through the manager's above state, raised without moving
// or activating); native editable combo boxes; notification-area icons (XEmbed and
// StatusNotifierItem hosts); web addresses handed to xdg-open; task-modal message boxes; a
// monotonic clock with one precise single-shot wakeup.
//
// Activation follows the rule that Windows gives its foreground window: a window is activated
// by Show, ShowNormal and Maximize only while the program is the one the user works with (it
// is handling the user's own input, or it is the active application), and for the first window
// it shows after the user started it. A reminder that brings a hidden window back while the
// user types elsewhere therefore maps it without the focus (_NET_WM_USER_TIME 0), restores a
// minimised one through the window manager as a pager would, and raises it above the other
// windows through the manager too.
//
// A window minimised while no notification area can take its icon gets a taskbar entry for as
// long as it stays minimised, so that the desktop can still bring it back.
//
// What it cannot do: shellExecute opens only http and https addresses with the default or
// "open" verb; other verbs, files and parameters are not opened (nothing is reported). Message
// boxes show an OK button only (the program asks for nothing else) and answer IDOK. Without X11
// (a native Wayland session) the above state and the missing taskbar entry fall back to Qt's
// window flags, which the compositor may ignore.

#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <map>
#include <memory>
#include <optional>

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
    ControlId createControl(WindowId window, std::string_view nameUtf8) override;
    ComboId createCombo(WindowId window, Rect area, const FontSpec& font) override;
    void destroyCombo(ComboId combo) override;
    void setComboGeometry(ComboId combo, Rect area) override;
    void setComboVisible(ComboId combo, bool visible) override;
    void setComboText(ComboId combo, const std::string& textGbk) override;
    void addComboItem(ComboId combo, const std::string& textGbk) override;
    IconId createIcon(const Image& image) override;
    void destroyIcon(IconId icon) override { m_icons.erase(icon); }
    bool trayAdd(WindowId window, IconId icon, const std::string& tipGbk) override;
    bool trayModify(WindowId window, IconId icon, const std::string& tipGbk) override;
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
    std::map<WindowId, WindowRecord> m_windows;
    WindowId m_nextWindow = 1;
    ControlId m_nextControl = 0x10000;
    std::map<ComboId, ComboRecord> m_combos;
    ComboId m_nextCombo = 1;
    std::map<IconId, QIcon> m_icons;
    IconId m_nextIcon = 1;
    bool m_running = false;
    std::optional<int32_t> m_quitCode;
};

}  // namespace bs
