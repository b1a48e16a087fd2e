#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/painter.h"

// The one narrow interface between the run time and a native desktop. Everything is plain data
// and small integers; every behaviour the program shows lives above this line, so a backend only
// draws, delivers input and carries out the window operations it is asked for.
namespace bs {

using WindowId = int32_t;  // 0 is no window
using ComboId = int32_t;   // a native editable combo box inside a window; 0 is none
using IconId = int32_t;    // a native icon made from an Image; 0 is none

enum class WindowState { Normal, Minimized, Maximized };

// The show commands the run time uses, with the effects of their Windows namesakes.
enum class ShowCommand {
    Hide,               // SW_HIDE: hidden, state kept
    Show,               // SW_SHOW: shown in the state it has, activated, not moved
    ShowNormal,         // SW_SHOWNORMAL: shown and restored to its normal place and size
    Minimize,           // SW_MINIMIZE
    Maximize,           // SW_SHOWMAXIMIZED
    ShowMinNoActivate,  // SW_SHOWMINNOACTIVE: shown minimised without taking activation
};

enum class MouseButton { Left, Right };
enum class MouseAction { Press, Release, Move, Leave };

enum class Key { Escape, F4, Other };
enum Modifier : unsigned { kModCtrl = 1, kModShift = 2, kModAlt = 4 };

// Mouse messages of the notification-area icon, as the shell reports them.
enum class TrayMouse { LeftUp, LeftDoubleClick, RightUp, ContextMenu, Other };

struct WindowSpec {
    Rect outer;                   // screen coordinates, outer size
    std::string captionGbk;       // the native caption (may be empty: the skin draws a title)
    std::string titleUtf8;        // what the desktop shows for the window (task switcher, WM)
    const Image* icon = nullptr;  // the program icon, or none
    bool movable = true;
    bool showInTaskbar = false;  // false: owned by a hidden tool window, no taskbar button
};

// Called by the backend on the GUI thread. moved() is called synchronously from inside
// moveWindow() and showWindow() whenever they change the window's place or minimised/maximised
// state, and later for every move the desktop makes on its own (a drag, the window manager);
// it is called after the new place and state are in force.
class PlatformListener {
public:
    virtual ~PlatformListener() = default;
    virtual void moved(WindowId window) = 0;
    virtual void paint(WindowId window, Painter& painter) = 0;
    // Window coordinates. Leave means the pointer left the window.
    virtual void mouse(WindowId window, MouseAction action, MouseButton button, Point at) = 0;
    // A key pressed while the window or one of its controls has the focus, which no native child
    // control took for itself.
    virtual void key(WindowId window, Key key, unsigned modifiers) = 0;
    // The system's close command (Alt+F4, the window manager's close).
    virtual void closeRequested(WindowId window) = 0;
    virtual void trayMouse(WindowId window, TrayMouse message) = 0;
    // The notification area came back (its host restarted): icons must be added again.
    virtual void trayRecreated() = 0;
    // The user changed the combo box's edit text (typing or picking an item).
    virtual void comboTextChanged(ComboId combo, const std::string& textGbk) = 0;
    // The deadline given to scheduleWakeup() has come.
    virtual void wakeup() = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual void setListener(PlatformListener* listener) = 0;

    // The primary screen's full size (not its work area), in pixels.
    virtual Size screenSize() = 0;

    // Monotonic milliseconds; headless this is a virtual clock.
    virtual int64_t nowMs() = 0;
    // One wakeup at most is pending: a new call replaces the previous one; -1 cancels it.
    virtual void scheduleWakeup(int64_t deadlineMs) = 0;

    // Windows are created hidden and in the normal state.
    virtual WindowId createWindow(const WindowSpec& spec) = 0;
    virtual void destroyWindow(WindowId window) = 0;
    // The outer rectangle in screen coordinates; while minimised, the place it would be restored
    // to.
    virtual Rect windowRect(WindowId window) = 0;
    // Moves and sizes the window in one step, repainting it.
    virtual void moveWindow(WindowId window, Rect outer) = 0;
    virtual void showWindow(WindowId window, ShowCommand command) = 0;
    virtual bool isWindowVisible(WindowId window) = 0;
    virtual WindowState windowState(WindowId window) = 0;
    // true: to the top of the topmost band; false: out of that band, above every window that is
    // not topmost. Neither moves, sizes nor activates the window, and both act every time.
    virtual void setTopmost(WindowId window, bool topmost) = 0;
    virtual void setWindowEnabled(WindowId window, bool enabled) = 0;
    // Asks for a repaint of part of the window (window coordinates); paint() follows later.
    virtual void invalidate(WindowId window, Rect area) = 0;

    // A native editable combo box: the kit keeps its text and items, the native control mirrors
    // them and reports what the user types or picks.
    virtual ComboId createCombo(WindowId window, Rect area, const FontSpec& font) = 0;
    virtual void destroyCombo(ComboId combo) = 0;
    virtual void setComboGeometry(ComboId combo, Rect area) = 0;
    virtual void setComboVisible(ComboId combo, bool visible) = 0;
    virtual void setComboText(ComboId combo, const std::string& textGbk) = 0;
    virtual void addComboItem(ComboId combo, const std::string& textGbk) = 0;

    virtual IconId createIcon(const Image& image) = 0;
    virtual void destroyIcon(IconId icon) = 0;
    // The window's one notification-area icon. tipGbk holds at most 63 bytes. trayAdd answers
    // false when there is no notification area to put the icon in.
    virtual bool trayAdd(WindowId window, IconId icon, const std::string& tipGbk) = 0;
    virtual bool trayModify(WindowId window, IconId icon, const std::string& tipGbk) = 0;
    virtual void trayDelete(WindowId window) = 0;

    // Hands a file or web address to the desktop. verb is "" for the default verb; parameters
    // may be absent (hasParameters false). No shell ever parses these strings.
    virtual void shellExecute(const std::string& verb, const std::string& file, bool hasParameters,
                              const std::string& parameters, const std::string& directory,
                              int32_t showCommand) = 0;

    // A task-modal message box with no owner; returns the button's code (IDOK is 1). While it is
    // up, a nested loop delivers events as usual. flags are the Windows MB_ flags.
    virtual int32_t messageBox(const std::string& textGbk, const std::string& captionGbk,
                               uint32_t flags) = 0;

    // Runs the event loop until quit() is called; returns the code given to quit().
    virtual int32_t runLoop() = 0;
    virtual void quit(int32_t code) = 0;
};

// The backend this executable was built with.
std::unique_ptr<Platform> createPlatform();

}  // namespace bs
