/*
 * Carries a loaded window from its template to the native window and back. create applies the
 * template's window settings and builds and configures the controls, then makes the native window
 * and one native child per control. Until the native window exists, the place, visibility and
 * state setters only record initial values that create then uses. After that, the setters go
 * through moveTo and showCommand, and each show change ends in settle, which keeps the taskbar
 * entry and the controls' shown state in line with the desktop. Control events, wakeups and mouse
 * input pass to the run time, the wakeup scheduler and the pointer router; release undoes all of
 * it.
 */
#include "runtime/window.h"

#include <algorithm>
#include <stdexcept>

#include "kit/comboBox.h"
#include "kit/icoDecoder.h"
#include "kit/tabControl.h"
#include "kit/windowSkin.h"
#include "platform/codec.h"
#include "runtime/controlLayers.h"
#include "runtime/runtime.h"

namespace bs {

Window::Window(Runtime& runtime, const WindowTemplate& source)
    : m_runtime(runtime), m_source(source), m_wakeups(runtime), m_router(m_controls) {}

Window::~Window() {
    release();
}

namespace {

// Loads each setting through the table entry of that name. An unknown name throws an error that
// names the setting and its owner, so a template that carries a setting its kind lacks fails to
// load.
void applySettings(PropertyHolder& holder, const PropertyTable& table, const Settings& settings,
                   const std::string& owner) {
    for (const auto& [name, value] : settings) {
        const PropertyEntry* entry = table.byName(name);
        if (!entry) throw std::runtime_error("setting " + name + " of " + owner);
        entry->load(holder, value);
    }
}

}  // namespace

void Window::create() {
    // With no native window yet, setters such as setLeft and setVisible only record the initial
    // rectangle, visibility and state that the steps below read.
    applySettings(*this, descriptor().properties, m_source.settings, m_source.name);
    // The controls take their data before the native window exists, since the skin's title is
    // the name the desktop shows for the window; nothing they are given reaches the desktop yet.
    createControls();

    // The template's centred state places a new window in the middle of the primary screen.
    Rect outer = m_initialRect;
    // Example: a 400 by 300 window on a 1920 by 1080 screen gets left (1920 - 400) / 2 = 760 and
    // top (1080 - 300) / 2 = 390. A window wider than the screen gets a negative left.
    if (m_initialState == kStateCentred) {
        Size screen = platform().screenSize();
        outer.left = (screen.width - outer.width) / 2;
        outer.top = (screen.height - outer.height) / 2;
    }
    WindowSpec spec;
    spec.outer = outer;
    spec.caption = caption();
    spec.title = desktopTitle();
    spec.movable = m_movable;
    // The entry the desktop is asked for is recorded, so updateTaskbarEntry later calls the
    // platform only when the wanted entry differs.
    spec.taskbarEntry = m_taskbarEntry = m_showInTaskbar;
    // The program icon goes with the window, as a window class carries it.
    std::optional<Image> icon;
    // A missing or undecodable icon leaves spec.icon unset. The image lives in this scope because
    // spec holds only its address until createWindow returns.
    if (!m_iconName.empty()) icon = decodeIco(resource(m_iconName));
    if (icon) spec.icon = &*icon;
    m_native = platform().createWindow(spec);
    if (m_native == 0) throw std::runtime_error("the native window could not be created");
    if (m_alwaysOnTop) platform().setTopmost(m_native, true);

    // The desktop makes the controls from the last to the first, each a child of the window.
    for (size_t i = m_controls.size(); i-- > 0;) {
        // The condition i-- > 0 tests before it decrements, so with 3 controls the loop visits 2,
        // 1 and 0 and stops before the unsigned index wraps.
        Control& control = *m_controls[i];
        ControlId handle = platform().createControl(m_native, Utf8Text(control.name()));
        if (!handle)
            throw std::runtime_error("control " + control.name() + " could not be created");
        control.setHandle(uintptr_t(handle));
    }
    // A second pass runs after every control has its handle and throws for the first control, in
    // template order, whose loaded() is false.
    for (auto& control : m_controls) {
        if (!control->loaded()) {
            throw std::runtime_error("control " + control->name() + " could not be created");
        }
    }
}

// Works in two passes. Every control is made first, so controlByName can also find a parent listed
// later in the template. Each control is then parented, placed and given its settings, in template
// order.
void Window::createControls() {
    for (const ControlTemplate& item : m_source.controls) {
        m_controls.push_back(item.kind->create(*this, item.number, item.name));
    }
    // Each goes into its container, then takes its data from the template.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const ControlTemplate& item = m_source.controls[i];
        Control& control = *m_controls[i];
        if (!item.parent.empty()) {
            Control* parent = controlByName(item.parent);
            if (!parent) throw std::runtime_error("parent " + item.parent);
            control.setParent(parent);
            // A parent that is a tab control is also told of the child through addChild.
            if (auto* tab = dynamic_cast<TabControl*>(parent)) tab->addChild(control);
        }
        // Only the first tab control and the first skin in template order are remembered; any
        // later ones are not.
        if (!m_tab) m_tab = dynamic_cast<TabControl*>(&control);
        if (!m_skin) m_skin = dynamic_cast<WindowSkin*>(&control);
        control.setRect(item.place);
        control.setPage(item.page);
        applySettings(control, control.kind().properties, item.settings, item.name);
    }
}

Utf8Text Window::desktopTitle() const {
    // The native caption is empty and the skin draws the title, so the desktop (task switchers,
    // the window manager) is given the skin's title.
    return gbkToUtf8(m_skin ? m_skin->title() : caption());
}

GbkText Window::caption() const {
    // Empty until a caption is kept.
    return valueToText(kept(kCaption, GbkText()));
}

// Linear search; the first control with that number wins, and nullptr means none has it.
Control* Window::control(uint32_t number) const {
    for (const auto& control : m_controls) {
        if (control->number() == number) return control.get();
    }
    return nullptr;
}

Control* Window::controlByName(std::string_view utf8Name) const {
    for (const auto& control : m_controls) {
        if (control->name() == utf8Name) return control.get();
    }
    return nullptr;
}

// Only combo boxes are compared; nullptr when no combo box owns that native id.
ComboBox* Window::comboByNative(ComboId id) const {
    for (const auto& control : m_controls) {
        auto* combo = dynamic_cast<ComboBox*>(control.get());
        if (combo && combo->nativeCombo() == id) return combo;
    }
    return nullptr;
}

// kSelf selects the window's own table. An unknown control number or property number reads as the
// integer 0 rather than failing.
Value Window::readProperty(uint32_t controlNumber, int32_t number) const {
    const PropertyHolder* holder = this;
    const PropertyTable* table = &descriptor().properties;
    if (controlNumber != kSelf) {
        Control* target = control(controlNumber);
        if (!target) return int32_t(0);
        holder = target;
        table = &target->kind().properties;
    }
    const PropertyEntry* entry = table->byNumber(number);
    return entry ? entry->get(*holder) : Value(int32_t(0));
}

// A write to an unknown control number or property number is dropped without effect.
void Window::writeProperty(uint32_t controlNumber, int32_t number, const Value& value) {
    PropertyHolder* holder = this;
    const PropertyTable* table = &descriptor().properties;
    if (controlNumber != kSelf) {
        Control* target = control(controlNumber);
        if (!target) return;
        holder = target;
        table = &target->kind().properties;
    }
    if (const PropertyEntry* entry = table->byNumber(number)) entry->set(*holder, value);
}

// Before create, the position comes from the initial rectangle; after it, from the desktop's
// current outer rectangle.
int32_t Window::left() const {
    return m_native ? m_runtime.platform().windowRect(m_native).left : m_initialRect.left;
}
int32_t Window::top() const {
    return m_native ? m_runtime.platform().windowRect(m_native).top : m_initialRect.top;
}
int32_t Window::width() const {
    return windowSize().width;
}
int32_t Window::height() const {
    return windowSize().height;
}

// Before the native window exists, the value only seeds the rectangle create uses. After that,
// moveTo changes this one edge and keeps the other three as they are.
void Window::setLeft(int32_t value) {
    if (!m_native)
        m_initialRect.left = value;
    else
        moveTo(value, std::nullopt, std::nullopt, std::nullopt);
}
void Window::setTop(int32_t value) {
    if (!m_native)
        m_initialRect.top = value;
    else
        moveTo(std::nullopt, value, std::nullopt, std::nullopt);
}
void Window::setWidth(int32_t value) {
    if (!m_native)
        m_initialRect.width = value;
    else
        moveTo(std::nullopt, std::nullopt, value, std::nullopt);
}
void Window::setHeight(int32_t value) {
    if (!m_native)
        m_initialRect.height = value;
    else
        moveTo(std::nullopt, std::nullopt, std::nullopt, value);
}

bool Window::visible() const {
    return m_native ? m_runtime.platform().isWindowVisible(m_native) : m_initialVisible;
}

// The tray case is tested before visibility, so writing 0 to a window that is already hidden also
// runs keepReachable when its icon is not held.
void Window::setVisible(bool value) {
    if (!m_native) {
        m_initialVisible = value;
        return;
    }
    bool visibleNow = platform().isWindowVisible(m_native);
    if (value) {
        // Showing a window that is shown changes nothing, its place in the stacking order
        // included.
        if (!visibleNow) showCommand(ShowCommand::Show);
    } else if (m_tray.icon && !m_tray.held) {
        keepReachable();
    } else if (visibleNow) {
        showCommand(ShowCommand::Hide);
    }
}

// The entry stays while the window is kept reachable, even after 0 is written, because
// updateTaskbarEntry also counts keptReachable.
void Window::setShowInTaskbar(bool value) {
    m_showInTaskbar = value;
    updateTaskbarEntry();
}

Color Window::backColor() const {
    return m_backColor.value_or(m_runtime.platform().buttonFaceColor());
}

void Window::setDisabled(bool value) {
    m_disabled = value;
    if (m_native) platform().setWindowEnabled(m_native, !value);
}

// The desktop knows only three states, so a centred window reads back as normal once it exists.
Window::State Window::windowState() const {
    if (!m_native) return m_initialState;
    switch (m_runtime.platform().windowState(m_native)) {
        case WindowState::Minimized:
            return kStateMinimized;
        case WindowState::Maximized:
            return kStateMaximized;
        case WindowState::Normal:
            break;
    }
    return kStateNormal;
}

void Window::setWindowState(int32_t value) {
    // Example: 9 becomes kStateMaximized and -1 becomes kStateNormal.
    auto state = State(std::clamp<int32_t>(value, kStateNormal, kStateMaximized));
    if (!m_native) {
        m_initialState = state;
        return;
    }
    // A state written while the window is hidden has no effect, then or later; a state the
    // window has already changes nothing, its place in the stacking order included.
    if (!platform().isWindowVisible(m_native)) return;
    WindowState now = platform().windowState(m_native);
    switch (state) {
        case kStateNormal:
            if (now != WindowState::Normal) showCommand(ShowCommand::Restore);
            break;
        // The window is restored first, and the size is read after that, so the restored size is
        // centred. Example: an 800 by 600 window on a 1920 by 1080 screen goes to (560, 240).
        case kStateCentred: {
            if (now != WindowState::Normal) showCommand(ShowCommand::Restore);
            Size screen = platform().screenSize();
            Size size = windowSize();
            moveTo((screen.width - size.width) / 2, (screen.height - size.height) / 2, std::nullopt,
                   std::nullopt);
            break;
        }
        case kStateMinimized:
            if (now != WindowState::Minimized) showCommand(ShowCommand::Minimize);
            break;
        case kStateMaximized:
            if (now != WindowState::Maximized) showCommand(ShowCommand::Maximize);
            break;
    }
}

void Window::setAlwaysOnTop(bool value) {
    bool wasTopmost = m_alwaysOnTop;
    m_alwaysOnTop = value;
    if (!m_native) return;
    // Every write of 1 raises the window to the top of the topmost band, also when it is there
    // already; a 0 takes it out of the band, and leaves a window that is not in it where it is.
    if (value || wasTopmost) platform().setTopmost(m_native, value);
}

Value Window::kept(int32_t number, Value fallback) const {
    auto found = m_kept.find(number);
    return found == m_kept.end() ? fallback : found->second;
}

// Each missing value takes the current one from the desktop. Before create, it does nothing; the
// setters keep the initial rectangle instead.
void Window::moveTo(std::optional<int32_t> left, std::optional<int32_t> top,
                    std::optional<int32_t> width, std::optional<int32_t> height) {
    if (!m_native) return;
    Rect current = m_runtime.platform().windowRect(m_native);
    Rect wanted{left.value_or(current.left), top.value_or(current.top),
                width.value_or(current.width), height.value_or(current.height)};
    if (wanted == current) return;
    platform().moveWindow(m_native, wanted);
}

// The window's own events go to the handlers listed in its template.
void Window::fireEvent(int32_t event, int32_t first, int32_t second) {
    m_runtime.dispatch(m_source.events, event, first, second);
}

void Window::mouse(MouseAction action, MouseButton button, Point at) {
    m_router.mouse(action, button, at);
}

// The whole client area is filled with the background colour first; the controls then paint over
// it.
void Window::paint(Painter& painter) const {
    Size size = windowSize();
    painter.fillRect({0, 0, size.width, size.height}, backColor());
    paintControls(m_controls, painter);
}

// Reads and clears the request in one step, so each requestClose is taken only once.
bool Window::takeCloseRequest() {
    return std::exchange(m_closeRequested, false);
}

// Wakeups are cancelled and each control is told of its release before the controls are destroyed.
// The router is cleared before the list it was built over. m_native is zeroed, so a second call,
// such as the destructor's after an earlier release, destroys nothing twice.
void Window::release() {
    m_wakeups.cancelAll();
    for (auto& control : m_controls) control->released();
    m_router.clear();
    m_controls.clear();
    m_tab = nullptr;
    m_skin = nullptr;
    if (m_native) platform().destroyWindow(m_native);
    m_native = 0;
    m_runtime.reschedule();
}

Platform& Window::platform() {
    return m_runtime.platform();
}

Size Window::windowSize() const {
    if (!m_native) return {m_initialRect.width, m_initialRect.height};
    Rect rect = m_runtime.platform().windowRect(m_native);
    return {rect.width, rect.height};
}

// A minimised window counts as not shown, like a hidden one; invalidate uses this to skip repaints
// no one can see.
bool Window::isWindowShown() const {
    return m_native && m_runtime.platform().isWindowVisible(m_native) &&
           m_runtime.platform().windowState(m_native) != WindowState::Minimized;
}

void Window::invalidate(Rect windowArea) {
    if (m_native && isWindowShown()) platform().invalidate(m_native, windowArea);
}

// Finds the control's template entry by number and dispatches that entry's events. A control with
// no entry fires nothing.
void Window::fireEvent(Control& control, int32_t event, int32_t first, int32_t second) {
    for (const ControlTemplate& item : m_source.controls) {
        if (item.number == control.number()) {
            m_runtime.dispatch(item.events, event, first, second);
            return;
        }
    }
}

void Window::requestWakeup(Control& control, int64_t deadlineMs, int64_t periodMs) {
    m_wakeups.request(control, deadlineMs, periodMs);
}

void Window::cancelWakeup(Control& control) {
    m_wakeups.cancel(control);
}

std::span<const uint8_t> Window::resource(const Utf8Text& name) {
    return resourceData(name.bytes());
}

void Window::contentChanged() {
    m_router.contentChanged();
}

// A window that is already minimised gets no show command, so settle does not run.
void Window::requestMinimize() {
    if (platform().windowState(m_native) != WindowState::Minimized) {
        showCommand(ShowCommand::Minimize);
    }
}

// Does nothing for an immovable window, before create, or for a zero move. Example: at (100, 80),
// a move by (5, -3) goes to (105, 77).
void Window::moveWindowBy(int32_t dx, int32_t dy) {
    if (!m_movable || !m_native || (dx == 0 && dy == 0)) return;
    Rect current = m_runtime.platform().windowRect(m_native);
    moveTo(current.left + dx, current.top + dy, std::nullopt, std::nullopt);
}

void Window::showCommand(ShowCommand command) {
    // A hidden window leaves the taskbar with the rest of it.
    if (command == ShowCommand::Hide) m_tray.keptReachable = false;
    // The id is read before the call because this object may no longer exist after it.
    WindowId native = m_native;
    platform().showWindow(native, command, m_runtime.activation());
    // The window may be gone: a moved event may have run a handler that closed it.
    if (m_runtime.windowByNative(native) == this) settle();
}

// The entry is requested before the window is minimised, so the minimised window has a taskbar
// button to come back from. A window that is already visible and minimised needs nothing more.
void Window::keepReachable() {
    m_tray.keptReachable = true;
    updateTaskbarEntry();
    if (platform().isWindowVisible(m_native) &&
        platform().windowState(m_native) == WindowState::Minimized) {
        return;
    }
    // The hold covers only the showWindow call; settle runs after it is lifted.
    m_holdMovedEvents = true;
    platform().showWindow(m_native, ShowCommand::Minimize, Activation::Leave);
    m_holdMovedEvents = false;
    settle();
}

void Window::settle() {
    // Restored, the window no longer needs the taskbar to come back from.
    if (m_tray.keptReachable && platform().isWindowVisible(m_native) &&
        platform().windowState(m_native) != WindowState::Minimized) {
        m_tray.keptReachable = false;
    }
    // Once keptReachable is cleared, this drops the entry unless showInTaskbar is set.
    updateTaskbarEntry();
    refreshShown();
}

// m_taskbarEntry records the last request, so the platform is called only on a change. Before
// create nothing is sent; create passes the current value in its spec instead.
void Window::updateTaskbarEntry() {
    bool wanted = m_showInTaskbar || m_tray.keptReachable;
    if (!m_native || wanted == m_taskbarEntry) return;
    m_taskbarEntry = wanted;
    platform().setTaskbarEntry(m_native, wanted);
}

// m_wasShown starts false, so the first settle with the window on screen notifies every control.
// Going off screen also tells the router that the pointer is gone.
void Window::refreshShown() {
    bool shown = isWindowShown();
    if (shown == m_wasShown) return;
    m_wasShown = shown;
    for (auto& control : m_controls) control->shownChanged();
    if (!shown) m_router.pointerGone();
}

}  // namespace bs
