#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/control.h"
#include "kit/propertyTable.h"
#include "runtime/controlLayers.h"
#include "runtime/controlWakeups.h"
#include "runtime/pointerRouter.h"
#include "runtime/trayRecord.h"
#include "runtime/windowKind.h"
#include "runtime/windowTemplate.h"

namespace bs {

class Runtime;
class TabControl;
class WindowSkin;
class ComboBox;

// One loaded window with its controls. It keeps the settings of the template and carries out the
// window's properties on the native window, the rules of showing and reachability included; its
// controls' mouse input, wakeups and drawing order have classes of their own.
class Window : public PropertyHolder, public ControlHost, public WindowKind {
public:
    Window(Runtime& runtime, const WindowTemplate& source);
    ~Window() override;

    uint32_t number() const { return m_source.number; }
    WindowId nativeId() const { return m_native; }

    // Builds the native window and the controls; throws on any failure, leaving nothing behind.
    void create();
    Control* control(uint32_t number) const;
    Control* controlByName(std::string_view utf8Name) const;
    const ControlList& controls() const { return m_controls; }
    TabControl* tabControl() const { return m_tab; }
    ComboBox* comboByNative(ComboId id) const;

    // Property access by number, for the window itself and its controls.
    Value readProperty(uint32_t control, int32_t property) const;
    void writeProperty(uint32_t control, int32_t property, const Value& value);

    // The window's own properties.
    int32_t left() const;
    void setLeft(int32_t value);
    int32_t top() const;
    void setTop(int32_t value);
    int32_t width() const;
    void setWidth(int32_t value);
    int32_t height() const;
    void setHeight(int32_t value);
    bool visible() const;
    // Whether the template shows the window once it is loaded.
    bool initiallyVisible() const { return m_initialVisible; }
    void setVisible(bool value);
    bool disabled() const { return m_disabled; }
    void setDisabled(bool value);
    State windowState() const;
    // Values outside 0 to 3 are clamped.
    void setWindowState(int32_t value);
    bool alwaysOnTop() const { return m_alwaysOnTop; }
    void setAlwaysOnTop(bool value);
    bool escCloses() const { return m_escCloses; }
    void setEscCloses(bool value) { m_escCloses = value; }
    bool movable() const { return m_movable; }
    void setMovable(bool value) { m_movable = value; }
    bool showInTaskbar() const { return m_showInTaskbar; }
    void setShowInTaskbar(bool value);
    // The desktop's button-face colour unless the program set another.
    Color backColor() const;
    void setBackColor(Color value) { m_backColor = value; }
    const Utf8Text& icon() const { return m_iconName; }
    void setIcon(Utf8Text resourceName) { m_iconName = std::move(resourceName); }
    // Settings the run time only keeps (tag, caption, border, buttons ...), by their number;
    // fallback until one is written.
    Value kept(int32_t number, Value fallback) const;
    void keep(int32_t number, Value value) { m_kept[number] = std::move(value); }

    // Moves the window to a new outer rectangle; nothing happens when it is already there.
    void moveTo(std::optional<int32_t> left, std::optional<int32_t> top,
                std::optional<int32_t> width, std::optional<int32_t> height);
    void fireEvent(int32_t event, int32_t first = 0, int32_t second = 0);

    // The window's notification-area icon (runtime/trayIcon.h keeps it).
    const TrayRecord& tray() const { return m_tray; }
    TrayRecord& tray() { return m_tray; }

    // A window hidden to an icon that no notification area holds could never be brought back:
    // it is left minimised with a taskbar entry instead, without taking the activation, until
    // it is restored. The move this makes is the run time's own and fires no event.
    void keepReachable();
    bool movedEventsHeld() const { return m_holdMovedEvents; }
    // Called after every change of place or state, ours or the desktop's.
    void settle();

    // Input from the desktop.
    void mouse(MouseAction action, MouseButton button, Point at);
    void paint(Painter& painter) const;
    bool takeCloseRequest();
    // Releases the controls and the native window, without events.
    void release();
    // ControlHost
    Platform& platform() override;
    WindowId nativeWindow() const override { return m_native; }
    Size windowSize() const override;
    bool isWindowShown() const override;
    void invalidate(Rect windowArea) override;
    void fireEvent(Control& control, int32_t event, int32_t first, int32_t second) override;
    void requestWakeup(Control& control, int64_t deadlineMs, int64_t periodMs) override;
    void cancelWakeup(Control& control) override;
    std::span<const uint8_t> resource(const Utf8Text& name) override;
    void contentChanged() override;
    void requestMinimize() override;
    void requestClose() override { m_closeRequested = true; }
    void moveWindowBy(int32_t dx, int32_t dy) override;

private:
    // Tells the controls when the window came on screen or left it.
    void refreshShown();
    GbkText caption() const;
    Utf8Text desktopTitle() const;
    void createControls();
    void showCommand(ShowCommand command);
    void updateTaskbarEntry();

    Runtime& m_runtime;
    const WindowTemplate& m_source;
    WindowId m_native = 0;
    ControlList m_controls;  // in template order
    TabControl* m_tab = nullptr;
    WindowSkin* m_skin = nullptr;
    ControlWakeups m_wakeups;
    PointerRouter m_router;

    // Settings kept until the native window exists.
    Rect m_initialRect{50, 50, 0, 0};
    bool m_initialVisible = true;
    State m_initialState = kStateNormal;

    bool m_disabled = false;
    bool m_alwaysOnTop = false;
    bool m_escCloses = false;
    bool m_movable = true;
    bool m_showInTaskbar = true;
    std::optional<Color> m_backColor;
    Utf8Text m_iconName;
    std::map<int32_t, Value> m_kept;

    TrayRecord m_tray;
    bool m_taskbarEntry = false;  // what the desktop was last asked
    bool m_closeRequested = false;
    bool m_wasShown = false;
    bool m_holdMovedEvents = false;
};

}  // namespace bs
