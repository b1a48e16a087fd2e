/*
 * Implements the simulated desktop. Windows, combo boxes and icons live in handle tables, and tray
 * icons live in a map keyed by their window. A top-first stacking list, the active window and the
 * window under the pointer all hold window handles, so destroyWindow clears each of them along
 * with the window's tray icon and combo boxes. Scenario calls look windows up and pass events to
 * the listener only when one is set, while state changes reach it through moved(). runLoop pulls
 * script steps until quit() sets a code or the script ends, and advance() fires wakeups on the
 * virtual clock.
 */
#include "platform/headless/headlessPlatform.h"

#include <algorithm>

namespace bs {

HeadlessPlatform::HeadlessPlatform() = default;

const HeadlessPlatform::WindowRecord* HeadlessPlatform::window(WindowId id) const {
    return m_windows.find(id);
}

const HeadlessPlatform::ComboRecord* HeadlessPlatform::combo(ComboId id) const {
    return m_combos.find(id);
}

const HeadlessPlatform::TrayRecord* HeadlessPlatform::trayIcon(WindowId id) const {
    auto found = m_tray.find(id);
    return found == m_tray.end() ? nullptr : &found->second;
}

WindowId HeadlessPlatform::createWindow(const WindowSpec& spec) {
    WindowRecord record;
    record.spec = spec;
    // The icon is the caller's and lives only through the call.
    record.spec.icon = nullptr;
    record.rect = spec.outer;
    record.taskbarEntry = spec.taskbarEntry;
    // The record starts hidden, not topmost and not active, whatever the spec asks.
    WindowId id = m_windows.add(std::move(record));
    // raise removes this fresh entry again and reinserts it at the top of the non-topmost band, so
    // a new window starts above every other ordinary window.
    m_zOrder.push_back(id);
    raise(id);
    return id;
}

// An unknown or already destroyed handle returns here untouched. m_zOrder must then hold only live
// handles, because raise and windowAt dereference find() without a check.
void HeadlessPlatform::destroyWindow(WindowId id) {
    if (!m_windows.erase(id)) return;
    std::erase(m_zOrder, id);
    m_tray.erase(id);
    m_combos.eraseIf([id](const ComboRecord& combo) { return combo.window == id; });
    if (m_active == id) m_active = 0;
    if (m_pointerWindow == id) m_pointerWindow = 0;
}

// An unknown handle gives an empty Rect. A maximised window reports the screen, not its kept
// normal place.
Rect HeadlessPlatform::windowRect(WindowId id) const {
    const WindowRecord* record = window(id);
    if (!record) return {};
    return record->state == WindowState::Maximized ? shownRect(*record) : record->rect;
}

Rect HeadlessPlatform::shownRect(const WindowRecord& record) const {
    // A window without a sizing border, maximised, covers the primary screen.
    if (record.state == WindowState::Maximized) return {0, 0, m_screen.width, m_screen.height};
    return record.rect;
}

// The normal place is stored even while the window is minimised or maximised, and moved() is sent
// only when the rectangle really changed: moving to the same rectangle notifies nothing.
void HeadlessPlatform::moveWindow(WindowId id, Rect outer) {
    WindowRecord* record = m_windows.find(id);
    if (!record) return;
    bool changed = !(record->rect == outer);
    record->rect = outer;
    if (changed) notifyMoved(id);
}

// moved() follows only a real change, so restoring a window that is already normal sends nothing.
void HeadlessPlatform::setState(WindowId id, WindowRecord& record, WindowState state) {
    if (record.state == state) return;
    record.state = state;
    notifyMoved(id);
}

// Hide leaves the stacking order alone. Show on a window that is already visible neither raises
// nor activates it, while Restore and Maximize always raise. Raising and activating come before
// setState, so the listener's moved() already sees the window on top and active.
void HeadlessPlatform::showWindow(WindowId id, ShowCommand command, Activation activation) {
    WindowRecord* record = m_windows.find(id);
    if (!record) return;
    bool take = activation == Activation::Take;
    switch (command) {
        case ShowCommand::Hide:
            record->visible = false;
            if (m_active == id) m_active = 0;
            break;
        case ShowCommand::Show:
            if (record->visible) break;
            record->visible = true;
            // A minimised window comes back as its taskbar entry only.
            if (record->state == WindowState::Minimized) break;
            raise(id);
            if (take) activate(id);
            break;
        case ShowCommand::Restore:
            record->visible = true;
            raise(id);
            if (take) activate(id);
            setState(id, *record, WindowState::Normal);
            break;
        case ShowCommand::Minimize:
            record->visible = true;
            if (m_active == id) m_active = 0;
            setState(id, *record, WindowState::Minimized);
            break;
        case ShowCommand::Maximize:
            record->visible = true;
            raise(id);
            if (take) activate(id);
            setState(id, *record, WindowState::Maximized);
            break;
    }
}

bool HeadlessPlatform::isWindowVisible(WindowId id) const {
    const WindowRecord* record = window(id);
    return record && record->visible;
}

WindowState HeadlessPlatform::windowState(WindowId id) const {
    const WindowRecord* record = window(id);
    return record ? record->state : WindowState::Normal;
}

void HeadlessPlatform::setTopmost(WindowId id, bool topmost) {
    WindowRecord* record = m_windows.find(id);
    if (!record) return;
    // Into the band: to its top. Out of it: to the top of the windows that are not topmost.
    record->topmost = topmost;
    // raise reads the new flag to pick the insertion point, so it must follow the assignment.
    raise(id);
}

void HeadlessPlatform::setTaskbarEntry(WindowId id, bool entry) {
    if (WindowRecord* record = m_windows.find(id)) record->taskbarEntry = entry;
}

bool HeadlessPlatform::inTaskbar(WindowId id) const {
    const WindowRecord* record = window(id);
    return record && record->visible && record->taskbarEntry;
}

ControlId HeadlessPlatform::createControl(WindowId window, const Utf8Text& name) {
    // The lookup passes the name's bytes to a set with a transparent comparator, so no std::string
    // is built. A failed control uses up no handle number.
    if (!m_windows.contains(window) || m_failingControls.count(name.bytes())) return 0;
    return m_controls.next();
}

void HeadlessPlatform::setWindowEnabled(WindowId id, bool enabled) {
    if (WindowRecord* record = m_windows.find(id)) record->enabled = enabled;
}

// The handle must be in m_windows. Erasing it first keeps the search for the first ordinary window
// from finding the window itself. For example, [T1, N1, N2] with only T1 topmost, after raise(N2),
// becomes [T1, N2, N1].
void HeadlessPlatform::raise(WindowId id) {
    // To the top of the window's own band: the topmost band lies above all other windows.
    std::erase(m_zOrder, id);
    auto firstNormal = std::find_if(m_zOrder.begin(), m_zOrder.end(), [this](WindowId other) {
        return !m_windows.find(other)->topmost;
    });
    m_zOrder.insert(m_windows.find(id)->topmost ? m_zOrder.begin() : firstNormal, id);
}

// This only records the handle; the listener is not told.
void HeadlessPlatform::activate(WindowId id) {
    m_active = id;
}

ComboId HeadlessPlatform::createCombo(WindowId window, Rect area, const FontSpec& font) {
    // A combo starts hidden, with no text or items. The owning window is not checked here;
    // destroyWindow drops the window's combos.
    return m_combos.add(ComboRecord{window, area, false, {}, {}, font});
}

void HeadlessPlatform::setComboGeometry(ComboId id, Rect area) {
    if (ComboRecord* combo = m_combos.find(id)) combo->area = area;
}

void HeadlessPlatform::setComboVisible(ComboId id, bool visible) {
    if (ComboRecord* combo = m_combos.find(id)) combo->visible = visible;
}

void HeadlessPlatform::setComboText(ComboId id, const GbkText& text) {
    if (ComboRecord* combo = m_combos.find(id)) combo->text = text;
}

void HeadlessPlatform::addComboItem(ComboId id, const GbkText& text) {
    if (ComboRecord* combo = m_combos.find(id)) combo->items.push_back(text);
}

IconId HeadlessPlatform::createIcon(const Image& image) {
    return m_icons.add(image);
}

// Each window holds at most one tray icon: a second add fails, and so does any add while the
// notification area is gone.
bool HeadlessPlatform::trayAdd(WindowId window, IconId icon, const GbkText& tip) {
    if (!m_trayAvailable || m_tray.count(window)) return false;
    m_tray[window] = TrayRecord{icon, tip};
    return true;
}

bool HeadlessPlatform::trayModify(WindowId window, IconId icon, const GbkText& tip) {
    auto found = m_tray.find(window);
    if (!m_trayAvailable || found == m_tray.end()) return false;
    found->second = TrayRecord{icon, tip};
    return true;
}

// Each request is kept for the test to inspect, and the answer is OK whatever buttons it offers.
MessageAnswer HeadlessPlatform::messageBox(const MessageBoxRequest& request) {
    m_messageBoxes.push_back(request);
    return MessageAnswer::Ok;
}

// A quit() made during a step ends the loop after that step. A quit() made before runLoop returns
// at once, without any step. With no script, or a step that returns false, scriptEnded stays set
// and the code is 0 unless quit was called. Resetting the code lets a later runLoop run again.
int32_t HeadlessPlatform::runLoop() {
    while (!m_quitCode) {
        if (!m_script || !m_script()) {
            m_scriptEnded = true;
            break;
        }
    }
    int32_t code = m_quitCode.value_or(0);
    m_quitCode.reset();
    return code;
}

void HeadlessPlatform::quit(int32_t code) {
    m_quitCode = code;
}

// Searches top first and skips hidden and minimised windows. Foreign windows are hit too, so they
// hide kit windows lying beneath them.
WindowId HeadlessPlatform::windowAt(Point screen) const {
    for (WindowId id : m_zOrder) {
        const WindowRecord& record = *m_windows.find(id);
        if (record.visible && record.state != WindowState::Minimized &&
            shownRect(record).contains(screen)) {
            return id;
        }
    }
    return 0;
}

// When the pointer leaves a window, that window gets a Leave with an empty point. m_pointerWindow
// follows the pointer even without a listener. The coordinates are relative to the shown
// rectangle: a window at (100, 50) with the pointer at (130, 70) receives (30, 20). Foreign and
// disabled windows receive nothing.
void HeadlessPlatform::deliverPointer(MouseAction action, MouseButton button) {
    WindowId target = windowAt(m_pointer);
    if (m_pointerWindow && m_pointerWindow != target && m_listener) {
        m_listener->mouse(m_pointerWindow, MouseAction::Leave, button, {});
    }
    m_pointerWindow = target;
    const WindowRecord* record = window(target);
    if (!record || record->foreign || !record->enabled || !m_listener) return;
    Rect rect = shownRect(*record);
    m_listener->mouse(target, action, button, {m_pointer.x - rect.left, m_pointer.y - rect.top});
}

void HeadlessPlatform::pointerMove(Point screen) {
    m_pointer = screen;
    // A move always reports the left button.
    deliverPointer(MouseAction::Move, MouseButton::Left);
}

void HeadlessPlatform::pointerPress(MouseButton button) {
    // A press on a window activates it and brings it up in its band.
    if (WindowId target = windowAt(m_pointer)) {
        raise(target);
        activate(target);
    }
    deliverPointer(MouseAction::Press, button);
}

void HeadlessPlatform::pointerRelease(MouseButton button) {
    deliverPointer(MouseAction::Release, button);
}

void HeadlessPlatform::pressKey(Key key, unsigned modifiers) {
    const WindowRecord* record = window(m_active);
    // Keys go only to the active window. Nothing is delivered when there is none, or when it is
    // foreign, hidden or disabled.
    if (!record || record->foreign || !record->visible || !record->enabled || !m_listener) return;
    // Alt+F4 is the desktop's close command, not a key the window sees.
    if (key == Key::F4 && modifiers == kModAlt) {
        m_listener->closeRequested(m_active);
        return;
    }
    m_listener->key(m_active, key, modifiers);
}

void HeadlessPlatform::userMinimize(WindowId id) {
    WindowRecord* record = m_windows.find(id);
    // Unlike ShowCommand::Minimize, this ignores a hidden window.
    if (!record || !record->visible) return;
    if (m_active == id) m_active = 0;
    setState(id, *record, WindowState::Minimized);
}

bool HeadlessPlatform::userRestore(WindowId id) {
    WindowRecord* record = m_windows.find(id);
    // Fails unless the window is shown in the taskbar, has a taskbar entry and is minimised.
    if (!record || !inTaskbar(id) || record->state != WindowState::Minimized) return false;
    // A click on the taskbar entry restores the window and gives it the focus.
    raise(id);
    activate(id);
    setState(id, *record, WindowState::Normal);
    return true;
}

void HeadlessPlatform::trayAction(WindowId id, TrayMouse message) {
    // An action is dropped when the window has no icon or the notification area is gone.
    if (m_trayAvailable && m_tray.count(id) && m_listener) m_listener->trayMouse(id, message);
}

// Setting the same value again does nothing. Either transition empties the icon map, so after
// trayRecreated the kit must add its icons again.
void HeadlessPlatform::setTrayAvailable(bool available) {
    if (available == m_trayAvailable) return;
    m_trayAvailable = available;
    m_tray.clear();
    if (!m_listener) return;
    if (available) {
        m_listener->trayRecreated();
    } else {
        m_listener->trayLost();
    }
}

void HeadlessPlatform::typeIntoCombo(ComboId id, const GbkText& text) {
    ComboRecord* combo = m_combos.find(id);
    if (!combo) return;
    // The text is set without checking it against the items, and the listener hears of it as typed
    // text.
    combo->text = text;
    if (m_listener) m_listener->comboTextChanged(id, text);
}

bool HeadlessPlatform::pickComboItem(ComboId id, size_t index) {
    const ComboRecord* combo = m_combos.find(id);
    if (!combo || index >= combo->items.size()) return false;
    // A copy: the listener told of the pick may add items, which would move this one.
    const auto item = combo->items[index];
    typeIntoCombo(id, item);
    return true;
}

// A fresh painter is used on each call, so the result holds only this paint's calls.
std::vector<DrawCall> HeadlessPlatform::paintWindow(WindowId id) {
    const WindowRecord* record = window(id);
    if (!record || record->foreign || !record->visible || record->state == WindowState::Minimized ||
        !m_listener) {
        return {};
    }
    RecordingPainter painter;
    m_listener->paint(id, painter);
    return painter.takeCalls();
}

void HeadlessPlatform::advance(int64_t ms) {
    // A negative step counts as zero. The listener's wakeup() may schedule another deadline, which
    // fires in this same call if it falls within the target. For example, at 100 a wakeup set for
    // 150 and advance(100) fire at 150; a reschedule for 180 fires at 180; a reschedule for 250
    // waits, and the clock ends at 200.
    int64_t target = m_now + std::max<int64_t>(ms, 0);
    while (m_wakeup >= 0 && m_wakeup <= target) {
        // A deadline already past fires at the current time, so the clock never runs backwards.
        m_now = std::max(m_now, m_wakeup);
        m_wakeup = -1;
        if (m_listener) m_listener->wakeup();
    }
    m_now = target;
}

WindowId HeadlessPlatform::openForeignWindow(Rect outer, bool topmost) {
    WindowSpec spec;
    spec.outer = outer;
    // The window is marked foreign, so it takes part in stacking and hit tests, but it never
    // receives input or paints.
    WindowId id = createWindow(spec);
    WindowRecord& record = *m_windows.find(id);
    record.foreign = true;
    record.visible = true;
    // The window was raised as ordinary by createWindow, so raising it again after the flag moves
    // it into the topmost band when asked.
    record.topmost = topmost;
    raise(id);
    activate(id);
    return id;
}

}  // namespace bs
