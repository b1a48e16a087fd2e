#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/handleTable.h"
#include "platform/headless/recordingPainter.h"
#include "platform/platform.h"

// A simulated desktop for tests and the headless driver: the model the real backends are held to.
// In the order of platform.h, it implements: a primary screen of settable size and the classic
// button-face colour; a virtual clock that only moves when told, with its one wakeup; a window
// manager with places, states, a stacking order with a topmost band, an active window that only
// requests with Activation::Take or the user's clicks change, and a taskbar; control handles,
// with a settable control that fails to be made; combo boxes that mirror the kit and take typed
// text and picks; icons and a notification area that can go away and come back; a shell that
// records the requests it is handed; message boxes that are recorded and answered OK; a loop
// driven by the scenario. A mouse and keyboard are driven by calls. A window paints when asked
// (paintWindow), through a painter that records the draw calls.
// What it cannot do: render pixels, or repaint on its own after an invalidation.
namespace bs {

class HeadlessPlatform : public Platform {
public:
    struct WindowRecord {
        WindowSpec spec;
        Rect rect;  // the normal place, kept while minimised or maximised
        bool visible = false;
        WindowState state = WindowState::Normal;
        bool topmost = false;
        bool enabled = true;
        bool taskbarEntry = false;  // offered by the taskbar whenever it is shown
        bool foreign = false;       // another program's window, for z-order checks
    };
    struct ComboRecord {
        WindowId window = 0;
        Rect area;
        bool visible = false;
        GbkText text;
        std::vector<GbkText> items;
        FontSpec font;
    };
    struct TrayRecord {
        IconId icon = 0;
        GbkText tip;
    };

    HeadlessPlatform();

    // Platform
    void setListener(PlatformListener* listener) override { m_listener = listener; }
    Size screenSize() const override { return m_screen; }
    Color buttonFaceColor() const override { return {212, 208, 200}; }
    int64_t nowMs() const override { return m_now; }
    void scheduleWakeup(int64_t deadlineMs) override { m_wakeup = deadlineMs; }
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
    void invalidate(WindowId, Rect) override {}
    ControlId createControl(WindowId window, const Utf8Text& name) override;
    ComboId createCombo(WindowId window, Rect area, const FontSpec& font) override;
    void destroyCombo(ComboId combo) override { m_combos.erase(combo); }
    void setComboGeometry(ComboId combo, Rect area) override;
    void setComboVisible(ComboId combo, bool visible) override;
    void setComboText(ComboId combo, const GbkText& text) override;
    void addComboItem(ComboId combo, const GbkText& text) override;
    IconId createIcon(const Image& image) override;
    void destroyIcon(IconId icon) override { m_icons.erase(icon); }
    bool trayAdd(WindowId window, IconId icon, const GbkText& tip) override;
    bool trayModify(WindowId window, IconId icon, const GbkText& tip) override;
    void trayDelete(WindowId window) override { m_tray.erase(window); }
    void shellExecute(const ShellRequest& request) override { m_shell.push_back(request); }
    MessageAnswer messageBox(const MessageBoxRequest& request) override;
    int32_t runLoop() override;
    void quit(int32_t code) override;

    // What a scenario does to the desktop.
    void setScreenSize(Size size) { m_screen = size; }
    // The loop asks for the next step while it runs; a step returns false when the script ends.
    void setScript(std::function<bool()> step) { m_script = std::move(step); }
    bool scriptEnded() const { return m_scriptEnded; }
    void pointerMove(Point screen);
    void pointerPress(MouseButton button);
    void pointerRelease(MouseButton button);
    Point pointer() const { return m_pointer; }
    void pressKey(Key key, unsigned modifiers);
    // The desktop will fail to make the control of this name.
    void failControl(std::string nameUtf8) { m_failingControls.insert(std::move(nameUtf8)); }
    // The user minimises the window through the desktop (a taskbar, a window manager).
    void userMinimize(WindowId window);
    // The user restores a minimised window from its taskbar entry; false when it has none.
    bool userRestore(WindowId window);
    // The user acts on the window's notification-area icon.
    void trayAction(WindowId window, TrayMouse message);
    // The notification area goes away or comes back (its host stops or restarts).
    void setTrayAvailable(bool available);
    void typeIntoCombo(ComboId combo, const GbkText& text);
    // Has the window paint itself whole now and returns what it drew; nothing for a window that
    // is not on screen.
    std::vector<DrawCall> paintWindow(WindowId window);
    bool pickComboItem(ComboId combo, size_t index);
    // Runs the virtual clock forward, firing each wakeup at its own moment.
    void advance(int64_t ms);
    // Opens another program's window, for checking what lies above what.
    WindowId openForeignWindow(Rect outer, bool topmost);

    // What the desktop shows.
    const WindowRecord* window(WindowId id) const;
    const std::vector<WindowId>& zOrder() const { return m_zOrder; }  // top first
    WindowId activeWindow() const { return m_active; }
    const ComboRecord* combo(ComboId id) const;
    const TrayRecord* trayIcon(WindowId window) const;
    size_t iconCount() const { return m_icons.size(); }
    // Whether the taskbar offers the window now.
    bool inTaskbar(WindowId id) const;
    const std::vector<ShellRequest>& shellRequests() const { return m_shell; }
    const std::vector<MessageBoxRequest>& messageBoxes() const { return m_messageBoxes; }

private:
    void setState(WindowId id, WindowRecord& record, WindowState state);
    void raise(WindowId id);
    void activate(WindowId id);
    Rect shownRect(const WindowRecord& record) const;
    WindowId windowAt(Point screen) const;
    void deliverPointer(MouseAction action, MouseButton button);
    void notifyMoved(WindowId id) {
        if (m_listener) m_listener->moved(id);
    }

    PlatformListener* m_listener = nullptr;
    Size m_screen{1920, 1080};
    int64_t m_now = 0;
    int64_t m_wakeup = -1;
    HandleTable<WindowId, WindowRecord> m_windows;
    std::vector<WindowId> m_zOrder;
    WindowId m_active = 0;
    HandleTable<ComboId, ComboRecord> m_combos;
    HandleTable<IconId, Image> m_icons;
    std::map<WindowId, TrayRecord> m_tray;
    bool m_trayAvailable = true;
    std::vector<ShellRequest> m_shell;
    std::vector<MessageBoxRequest> m_messageBoxes;
    std::set<std::string, std::less<>> m_failingControls;
    ControlHandles m_controls;
    std::function<bool()> m_script;
    bool m_scriptEnded = false;
    std::optional<int32_t> m_quitCode;
    Point m_pointer{-1, -1};
    WindowId m_pointerWindow = 0;
};

}  // namespace bs
