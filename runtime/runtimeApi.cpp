/*
 * Passes the program's calls on to the current Runtime, turning window and control numbers into
 * objects. Each call looks its window up again by number. When the window or control does not
 * exist, the call does nothing or gives back 0, false or an integer 0 value. All of these calls
 * need a Runtime to exist, because Runtime::current dereferences the global with no check.
 */
#include "runtime/runtimeApi.h"

#include "kit/comboBox.h"
#include "kit/tabControl.h"
#include "runtime/runtime.h"
#include "runtime/shellRequests.h"
#include "runtime/trayIcon.h"
#include "runtime/window.h"

namespace bs {

namespace {

Window* findWindow(uint32_t number) {
    return Runtime::current().window(number);
}

// dynamic_cast gives null when the control exists but is of another kind, so a kit command on the
// wrong kind of control fails as if the control were missing.
template <class C>
C* findControl(uint32_t window, uint32_t control) {
    Window* owner = findWindow(window);
    return owner ? dynamic_cast<C*>(owner->control(control)) : nullptr;
}

}  // namespace

void initRuntime() {
    Runtime::current().init();
}

void setExitRoutine(void (*routine)()) {
    Runtime::current().setExitRoutine(routine);
}

void loadWindow(uint32_t windowNumber) {
    Runtime::current().loadWindow(windowNumber);
}

void runMessageLoop() {
    Runtime::current().runMessageLoop();
}

Value readProperty(uint32_t window, uint32_t control, int32_t property) {
    Window* owner = findWindow(window);
    // A missing window reads as an integer 0 value; a missing control is left to
    // Window::readProperty.
    return owner ? owner->readProperty(control, property) : Value(int32_t(0));
}

void writeProperty(uint32_t window, uint32_t control, int32_t property, const Value& value) {
    if (Window* owner = findWindow(window)) owner->writeProperty(control, property, value);
}

int32_t getScreenWidth() {
    return Runtime::current().platform().screenSize().width;
}

int32_t getScreenHeight() {
    return Runtime::current().platform().screenSize().height;
}

void moveWindow(uint32_t window, uint32_t control, std::optional<int32_t> left,
                std::optional<int32_t> top, std::optional<int32_t> width,
                std::optional<int32_t> height) {
    Window* owner = findWindow(window);
    if (!owner) return;
    // kSelf addresses the window itself. For a control, each coordinate left out keeps the present
    // value: a rect of {10, 20, 100, 30} moved with only left 50 becomes {50, 20, 100, 30}.
    if (control == Window::kSelf) {
        owner->moveTo(left, top, width, height);
    } else if (Control* target = owner->control(control)) {
        Rect rect = target->rect();
        target->setRect({left.value_or(rect.left), top.value_or(rect.top),
                         width.value_or(rect.width), height.value_or(rect.height)});
    }
}

uintptr_t getControlHandle(uint32_t window, uint32_t control) {
    Window* owner = findWindow(window);
    if (!owner) return 0;
    // The window's own handle is its native id turned into an integer.
    if (control == Window::kSelf) return uintptr_t(owner->nativeId());
    Control* target = owner->control(control);
    return target ? target->handle() : 0;
}

int32_t showMessageBox(const GbkText& text, int32_t flags, const GbkText& caption) {
    return int32_t(
        Runtime::current().platform().messageBox(messageBoxRequest(text, flags, caption)));
}

void setTrayIcon(uint32_t window, uint32_t control, std::optional<std::span<const uint8_t>> icon,
                 std::optional<GbkText> tip) {
    Window* owner = findWindow(window);
    // Only the window itself takes a tray icon; any control number is ignored.
    if (!owner || control != Window::kSelf) return;
    setWindowTrayIcon(*owner, icon, std::move(tip));
}

void shellExecute(int32_t verb, const GbkText& file, std::optional<GbkText> parameters,
                  std::optional<GbkText> directory, std::optional<int32_t> show) {
    // Only web addresses are handed on: anything else could run a program or open a file.
    if (auto request =
            webShellRequest(verb, file, std::move(parameters), std::move(directory), show)) {
        Runtime::current().platform().shellExecute(*request);
    }
}

bool kitAddControlToPage(uint32_t window, uint32_t tabControl, int32_t page, uintptr_t control,
                         std::optional<int32_t> x, std::optional<int32_t> y) {
    auto* tab = findControl<TabControl>(window, tabControl);
    // False when no tab control of that number exists or when addControlToPage refuses the page.
    return tab && tab->addControlToPage(page, control, x, y);
}

bool kitAddComboItem(uint32_t window, uint32_t comboBox, const GbkText& text,
                     std::optional<int32_t>, std::optional<int32_t>, std::optional<int32_t>) {
    // The three optional integers are not used by this program; an item is always appended.
    auto* combo = findControl<ComboBox>(window, comboBox);
    if (!combo) return false;
    combo->addItem(text);
    return true;
}

}  // namespace bs
