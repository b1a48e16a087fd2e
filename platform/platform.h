#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/painter.h"
#include "platform/text.h"

// The one narrow interface between the run time and a native desktop. Everything is plain data,
// small integers and named requests; every rule the program shows (who takes the focus, what is
// raised, how a window stays reachable, which addresses are opened) is decided above this line,
// so a backend only draws, delivers input and carries out what it is asked.
//
// Screen coordinates have their origin at the primary monitor's top-left corner, as on Windows;
// a backend whose desktop puts that monitor elsewhere translates.
namespace bs {

using WindowId = int32_t;   // 0 is no window
using ControlId = int32_t;  // a control's handle within the desktop; 0 is none
using ComboId = int32_t;    // a native editable combo box inside a window; 0 is none
using IconId = int32_t;     // a native icon made from an Image; 0 is none

enum class WindowState { Normal, Minimized, Maximized };

// What a show request does. The run time sends one only when it changes something: Show only to
// a hidden window, Restore only to one that is hidden or not normal, and so on.
enum class ShowCommand {
    Hide,  // hidden, state kept; a hidden window has no taskbar entry
    Show,  // shown in the state it has, not moved; raised to the top of its band unless minimised
    Restore,   // shown and restored to its normal place and size; raised to the top of its band
    Minimize,  // shown minimised; it loses the activation if it had it
    Maximize,  // shown covering the primary screen (the window has no sizing border); raised
};

// Whether a show request may take the keyboard focus. The run time grants it only while the
// program handles the user's own input, or shows its first window.
enum class Activation { Leave, Take };

enum class MouseButton { Left, Right };
enum class MouseAction { Press, Release, Move, Leave };

enum class Key { Escape, F4, Other };
enum Modifier : unsigned { kModCtrl = 1, kModShift = 2, kModAlt = 4 };

// Mouse messages of the notification-area icon, as the shell reports them.
enum class TrayMouse { LeftUp, LeftDoubleClick, RightUp, ContextMenu, Other };

enum class ShellVerb { Default, Open };
// How the opened program's window is to be shown.
enum class ShellShow { Hide, Normal, Minimized, Maximized, NoActivate, Minimize };

// A web address to hand to the desktop's opener. The run time passes only http and https
// addresses; no shell ever parses these texts.
struct ShellRequest {
    ShellVerb verb = ShellVerb::Default;
    GbkText file;
    std::optional<GbkText> parameters;
    GbkText directory;
    ShellShow show = ShellShow::Normal;
};

enum class MessageIcon { None, Error, Question, Warning, Information };
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageAnswer { Ok = 1, Cancel, Abort, Retry, Ignore, Yes, No };

// A task-modal message box with no owner.
struct MessageBoxRequest {
    GbkText text;
    GbkText caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

struct WindowSpec {
    Rect outer;                   // screen coordinates, outer size
    GbkText caption;              // the native caption (may be empty: the skin draws a title)
    Utf8Text title;               // what the desktop shows for the window (task switcher, WM)
    const Image* icon = nullptr;  // the program icon, or none
    bool movable = true;
    bool taskbarEntry = false;  // whether the window starts with a taskbar entry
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
    // The notification area went away (its host ended): no icon is shown until trayRecreated().
    virtual void trayLost() = 0;
    // The notification area came back (its host restarted): icons must be added again.
    virtual void trayRecreated() = 0;
    // The user changed the combo box's edit text (typing or picking an item).
    virtual void comboTextChanged(ComboId combo, const GbkText& text) = 0;
    // The deadline given to scheduleWakeup() has come, or nearly: the run time checks the clock.
    virtual void wakeup() = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual void setListener(PlatformListener* listener) = 0;

    // The primary monitor's full size (not its work area), in pixels.
    virtual Size screenSize() const = 0;
    // The desktop's colour for the face of buttons and dialogs.
    virtual Color buttonFaceColor() const = 0;

    // Monotonic milliseconds; headless this is a virtual clock.
    virtual int64_t nowMs() const = 0;
    // One wakeup at most is pending: a new call replaces the previous one; -1 cancels it.
    virtual void scheduleWakeup(int64_t deadlineMs) = 0;

    // Windows are created hidden and in the normal state.
    virtual WindowId createWindow(const WindowSpec& spec) = 0;
    virtual void destroyWindow(WindowId window) = 0;
    // The outer rectangle in screen coordinates; while minimised, the place it would be restored
    // to.
    virtual Rect windowRect(WindowId window) const = 0;
    // Moves and sizes the window in one step, repainting it.
    virtual void moveWindow(WindowId window, Rect outer) = 0;
    virtual void showWindow(WindowId window, ShowCommand command, Activation activation) = 0;
    virtual bool isWindowVisible(WindowId window) const = 0;
    virtual WindowState windowState(WindowId window) const = 0;
    // true: to the top of the topmost band; false: out of that band, above every window that is
    // not topmost (the run time asks this only of a topmost window). Neither moves, sizes nor
    // activates the window.
    virtual void setTopmost(WindowId window, bool topmost) = 0;
    // Whether the desktop's taskbar offers the window; it applies whenever the window is shown.
    virtual void setTaskbarEntry(WindowId window, bool entry) = 0;
    virtual void setWindowEnabled(WindowId window, bool enabled) = 0;
    // Asks for a repaint of part of the window (window coordinates); paint() follows later.
    virtual void invalidate(WindowId window, Rect area) = 0;

    // Every control of a window is registered with the desktop, which gives it the handle that
    // the program sees; 0 means the desktop could not make it. The name is for diagnostics.
    virtual ControlId createControl(WindowId window, const Utf8Text& name) = 0;

    // A native editable combo box: the kit keeps its text and items, the native control mirrors
    // them and reports what the user types or picks. 0 means it could not be made.
    virtual ComboId createCombo(WindowId window, Rect area, const FontSpec& font) = 0;
    virtual void destroyCombo(ComboId combo) = 0;
    virtual void setComboGeometry(ComboId combo, Rect area) = 0;
    virtual void setComboVisible(ComboId combo, bool visible) = 0;
    virtual void setComboText(ComboId combo, const GbkText& text) = 0;
    virtual void addComboItem(ComboId combo, const GbkText& text) = 0;

    virtual IconId createIcon(const Image& image) = 0;
    virtual void destroyIcon(IconId icon) = 0;
    // The window's one notification-area icon. The tip holds at most 63 bytes. trayAdd and
    // trayModify answer false when no notification area took the icon.
    virtual bool trayAdd(WindowId window, IconId icon, const GbkText& tip) = 0;
    virtual bool trayModify(WindowId window, IconId icon, const GbkText& tip) = 0;
    virtual void trayDelete(WindowId window) = 0;

    // Hands a web address to the desktop; the result is not reported.
    virtual void shellExecute(const ShellRequest& request) = 0;

    // While the box is up, a nested loop delivers events as usual.
    virtual MessageAnswer messageBox(const MessageBoxRequest& request) = 0;

    // Runs the event loop until quit() is called; returns the code given to quit().
    virtual int32_t runLoop() = 0;
    virtual void quit(int32_t code) = 0;
};

// The backend this executable was built with.
std::unique_ptr<Platform> createPlatform();

}  // namespace bs
