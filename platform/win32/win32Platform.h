#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/handleTable.h"
#include "platform/platform.h"
#include "platform/win32/backBuffer.h"
#include "platform/win32/gdiHandles.h"
#include "platform/win32/gdiplusPainter.h"

struct ITaskbarList;

// The Windows desktop, in raw Win32 and only through the wide ("W") calls: every code page 936
// text is converted to UTF-16 once, at this boundary, so the window, the combo box, the tip of the
// notification-area icon and the message boxes read right whatever the system's ANSI code page.
//
// In the order of platform.h, it implements:
// - the primary monitor's size, whose top-left corner is Windows' own origin, and the system's
//   button-face colour (COLOR_BTNFACE);
// - a clock on the performance counter, and one wakeup through a window timer of a hidden tool
//   window, so that it also comes inside nested message loops (a message box); the timer may
//   come a little early, which the run time allows for;
// - top-level popup windows owned by that hidden window, created hidden; places and states with
//   the system's own calls, the place while minimised being the one it is restored to, each
//   change of place or state reported through moved() once, whoever made it;
// - the show requests: Hide as SW_HIDE; Show as SW_SHOW when it may activate, else SW_SHOWNA
//   (always for a minimised window, which stays minimised); Restore as SW_RESTORE (minimised) or
//   SW_SHOWNORMAL when it may activate, else SW_SHOWNOACTIVATE; Minimize as SW_MINIMIZE for the
//   foreground window, which hands the activation on, else SW_SHOWMINNOACTIVE; Maximize as
//   SW_SHOWMAXIMIZED. A show that does not activate raises the window with SWP_NOACTIVATE;
// - topmost on and off with HWND_TOPMOST and HWND_NOTOPMOST, neither moving nor activating;
// - a taskbar entry as WS_EX_APPWINDOW, which the taskbar reads whenever the window is shown,
//   and for a window already shown through the shell's taskbar list (AddTab, DeleteTab), so that
//   the window need not be hidden and shown again, which would hand its activation away;
// - disabling a window, and painting through GDI+ into a back buffer, only the invalidated parts;
// - a handle per control: a never shown, disabled child window named after the control;
// - native editable COMBOBOX controls;
// - icons made from images; the notification-area icon in the record's first form, its add and
//   modify answering whether the shell took it, and trayRecreated() when the shell's taskbar
//   starts again (TaskbarCreated);
// - ShellExecuteW with the default verb or "open"; task-modal MessageBoxW;
// - the message loop, whose keyboard handling sees Esc before any control unless an open combo
//   list takes it; the mouse in window coordinates with leave tracking; Alt+F4 and every other
//   close command as closeRequested().
//
// It cannot:
// - give a window a frame of the system's own: the skin draws every frame, and the desktop title
//   of WindowSpec is not used, since on Windows the caption, empty here, is that title;
// - activate a window that Windows' foreground rules keep back (a program in the background
//   gets its taskbar button flashed instead), or maximise a window without activating it;
// - restore with activation to the normal state a window that was maximised when it was
//   minimised: SW_RESTORE brings it back maximised;
// - report that the notification area went away: Windows tells only that it is back, so
//   trayLost() is never called, and an icon the shell refuses shows as a failed add;
// - follow the display's scaling: it is not DPI-aware, so on a scaled display Windows stretches
//   the window whole and every place and size stays in the template's pixels.
namespace bs {

class Win32Platform : public Platform {
public:
    explicit Win32Platform(HINSTANCE instance);
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    // Platform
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
    void destroyIcon(IconId icon) override;
    bool trayAdd(WindowId window, IconId icon, const GbkText& tip) override;
    bool trayModify(WindowId window, IconId icon, const GbkText& tip) override;
    void trayDelete(WindowId window) override;
    void shellExecute(const ShellRequest& request) override;
    MessageAnswer messageBox(const MessageBoxRequest& request) override;
    int32_t runLoop() override;
    void quit(int32_t code) override;

    // The message the notification-area icon reports its mouse actions with: WM_APP + 100.
    static constexpr UINT kTrayCallback = WM_APP + 100;
    static_assert(kTrayCallback == 0x8064);

private:
    // The place and state last reported through moved().
    struct Place {
        Rect rect;
        WindowState state = WindowState::Normal;
        bool operator==(const Place&) const = default;
    };
    struct WindowData {
        WindowId id = 0;
        HWND hwnd = nullptr;
        bool ready = false;  // set once CreateWindowExW has returned
        bool destroying = false;
        Place reported;
        bool trackingLeave = false;
        bool inTray = false;
        bool taskbarEntry = false;  // WS_EX_APPWINDOW: a taskbar button whenever it is shown
        IconHandle bigIcon;
        IconHandle smallIcon;
        BackBuffer buffer;
    };
    struct ComboData {
        HWND hwnd = nullptr;
        WindowId window = 0;
        Rect area;
        FontHandle font;
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleWindowMessage(WindowData& data, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleOwnerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    WindowData* find(WindowId id) { return m_windows.find(id); }
    const WindowData* find(WindowId id) const { return m_windows.find(id); }
    WindowData* findByHandle(HWND hwnd);
    ComboData* findCombo(ComboId id) { return m_combos.find(id); }
    // Null when the image is not valid or the icon could not be made.
    static IconHandle iconFrom(const Image& image);
    static Place currentPlace(const WindowData& data);
    // Calls moved() when the place or state differs from the last one reported.
    void reportIfMoved(WindowData& data);
    void paint(WindowData& data);
    void mouseMessage(WindowData& data, UINT message, LPARAM lParam);
    void comboCommand(HWND combo, UINT code);
    void fitComboHeight(const ComboData& combo);
    bool takeEscape(const MSG& msg);
    void armTimer();
    void onTimer();
    bool notifyIcon(DWORD action, WindowData& data, IconId icon, const GbkText& tip);
    ITaskbarList* taskbarList();

    HINSTANCE m_instance;
    PlatformListener* m_listener = nullptr;
    HWND m_owner = nullptr;
    UINT m_taskbarCreated = 0;
    // The shell's taskbar list, made on first use; none when the shell offers none.
    ITaskbarList* m_taskbarList = nullptr;
    bool m_taskbarListTried = false;
    ULONG_PTR m_gdiplusToken = 0;
    std::unique_ptr<DrawingCache> m_drawing;
    LARGE_INTEGER m_frequency{};

    // Records stay in place, so a window's own record is what its GWLP_USERDATA points at.
    HandleTable<WindowId, WindowData> m_windows;
    HandleTable<ComboId, ComboData> m_combos;
    int m_comboEchoes = 0;  // while above 0, the combo boxes are being set by the program
    HandleTable<IconId, IconHandle> m_icons;

    int64_t m_deadline = -1;
    std::optional<int32_t> m_quitCode;
};

}  // namespace bs
