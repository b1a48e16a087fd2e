/*
 * Runs the window run time. The constructor makes itself the global current instance and the
 * platform's listener. init reads and parses the template, from a file or built into the program,
 * and binds its handlers. loadWindow creates a window and fires its load events, and
 * runMessageLoop hands control to the platform until the last window is destroyed. Platform
 * callbacks look their window up by native id every time, and after each step that can run program
 * handlers the code looks again, because a handler may destroy the window. Scheduler deadlines
 * reach the platform through reschedule. runApplication turns a FatalError from the entry routine
 * into a message box and the exit code -1.
 */
#include "runtime/runtime.h"

#include <fstream>
#include <sstream>

#include "kit/comboBox.h"
#include "platform/codec.h"
#include "runtime/fatalError.h"
#include "runtime/trayIcon.h"
#include "runtime/window.h"

namespace bs {

namespace {

// Set by the constructor and cleared only by that same instance's destructor; current()
// dereferences it with no check, so it may only be called while a Runtime exists.
Runtime* g_current = nullptr;

// Any open or read failure becomes a TemplateError, so init reports a bad template path at the
// template-reading stage.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw TemplateError("cannot open " + path);
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) throw TemplateError("cannot read " + path);
    return content.str();
}

}  // namespace

Runtime::Runtime(Platform& platform, const HandlerTable& handlers, RuntimeOptions options)
    : m_platform(platform), m_handlers(handlers), m_options(std::move(options)) {
    g_current = this;
    m_platform.setListener(this);
}

Runtime::~Runtime() {
    releaseAllWindows();
    // A wakeup of -1 cancels any pending one, and the listener is detached, so no platform
    // callback reaches the runtime after it is gone.
    m_platform.scheduleWakeup(-1);
    m_platform.setListener(nullptr);
    if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::current() {
    return *g_current;
}
Runtime* Runtime::currentOrNull() {
    return g_current;
}

// The platform is only called when the deadline differs from the one last sent: with a next
// deadline of 500 already scheduled, nothing is called. While terminating, the deadline is dropped
// so no timer fires any more.
void Runtime::reschedule() {
    std::optional<int64_t> next = m_terminating ? std::nullopt : m_scheduler.nextDeadline();
    if (next == m_scheduledWakeup) return;
    m_scheduledWakeup = next;
    m_platform.scheduleWakeup(next.value_or(-1));
}

void Runtime::init() {
    try {
        std::string source;
        if (m_options.templatePath.empty()) {
            auto embedded = templateData("mainWindow.json");
            source.assign(embedded.begin(), embedded.end());
            if (source.empty()) throw TemplateError("the built-in template is missing");
        } else {
            source = readFile(m_options.templatePath);
        }
        m_templates = parseTemplate(source);
        resolveHandlers(m_templates, m_handlers);
    } catch (const TemplateError& error) {
        // Parse and handler-binding errors both leave as a ReadingTemplate fatal error, which
        // runApplication reports.
        throw FatalError(FatalError::Stage::ReadingTemplate, error.what());
    }
}

void Runtime::loadWindow(uint32_t number) {
    const WindowTemplate* source = nullptr;
    // There is no early break, so if several templates share a number the last one wins.
    for (const WindowTemplate& candidate : m_templates.windows) {
        if (candidate.number == number) source = &candidate;
    }
    if (!source) {
        char hex[16];
        // For example, number 3 gives "window 0x00000003 is not in the template".
        std::snprintf(hex, sizeof hex, "0x%08X", number);
        throw FatalError(FatalError::Stage::LoadingWindow,
                         std::string("window ") + hex + " is not in the template");
    }
    auto window = std::make_unique<Window>(*this, *source);
    try {
        window->create();
    } catch (const std::exception& error) {
        // The partly created window is released before the exception leaves and its unique_ptr
        // destroys it.
        window->release();
        throw FatalError(FatalError::Stage::LoadingWindow, error.what());
    }
    Window* created = window.get();
    m_windows.push_back(std::move(window));
    // A handler run by fireEvent may destroy the window and leave `created` dangling; the native
    // id is what the later lookups test.
    WindowId id = created->nativeId();

    // Each load event runs only while the window still exists.
    created->fireEvent(Window::kCreated);
    if (!windowByNative(id)) return;
    created->fireEvent(Window::kMoved);
    if (!windowByNative(id)) return;
    created->fireEvent(Window::kResized);
    if (!windowByNative(id)) return;
    if (created->initiallyVisible()) {
        // The program the user just started may take the focus for its first window.
        m_showingFirstWindow = !std::exchange(m_shownOnce, true);
        created->setVisible(true);
        m_showingFirstWindow = false;
    }
}

void Runtime::runMessageLoop() {
    // Until this flag is set, destroying the last window does not quit. With no window at all the
    // loop never runs and the quit code stays 0.
    m_quitWhenNoWindow = true;
    if (m_windows.empty()) return;
    m_quitCode = m_platform.runLoop();
}

int32_t Runtime::terminate(int32_t code, bool runExitRoutine) {
    m_terminating = true;
    // Setting the flag first lets reschedule cancel the platform wakeup and makes dispatch run no
    // handler while the exit routine and the release happen.
    reschedule();
    if (runExitRoutine && m_exitRoutine) {
        // The routine is cleared before it is called, so it runs at most once even if terminate is
        // reached again.
        auto routine = std::exchange(m_exitRoutine, nullptr);
        routine();
    }
    releaseAllWindows();
    return code;
}

Window* Runtime::window(uint32_t number) const {
    for (const auto& window : m_windows) {
        if (window->number() == number) return window.get();
    }
    return nullptr;
}

Window* Runtime::windowByNative(WindowId id) const {
    for (const auto& window : m_windows) {
        if (window->nativeId() == id) return window.get();
    }
    return nullptr;
}

void Runtime::dispatch(const std::map<int32_t, EventBinding>& events, int32_t event, int32_t first,
                       int32_t second) {
    if (m_terminating) return;
    auto found = events.find(event);
    if (found == events.end() || !found->second.handler) return;
    // Each handler gets as many of the two arguments as its variant alternative takes; a Handler1
    // gets only `first`.
    std::visit(
        [&](auto handler) {
            using H = decltype(handler);
            if constexpr (std::is_same_v<H, Handler0>) {
                handler();
            } else if constexpr (std::is_same_v<H, Handler1>) {
                handler(first);
            } else {
                handler(first, second);
            }
        },
        *found->second.handler);
}

void Runtime::closeWindow(Window& window) {
    WindowId id = window.nativeId();
    // Neither closing query has a way to refuse here: no handler of this program returns one.
    window.fireEvent(Window::kQueryUnload);
    // The query handler may have destroyed the window; looking it up again by id avoids touching a
    // freed Window.
    if (!windowByNative(id)) return;
    window.fireEvent(Window::kQueryClose);
    if (!windowByNative(id)) return;
    destroyWindow(window);
}

void Runtime::destroyWindow(Window& window) {
    window.fireEvent(Window::kDestroyed);
    removeTrayIcon(window);
    // The window is taken out of the list before it is destroyed, so the list no longer holds it
    // while its destructor runs.
    std::unique_ptr<Window> owned;
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->get() == &window) {
            owned = std::move(*it);
            m_windows.erase(it);
            break;
        }
    }
    owned.reset();
    // Destroying the last window ends the loop with code 0, but only once runMessageLoop has set
    // m_quitWhenNoWindow.
    if (m_windows.empty() && m_quitWhenNoWindow) m_platform.quit(0);
}

void Runtime::releaseAllWindows() {
    for (auto& window : m_windows) {
        // Tray icons are taken down first, because clearing the list destroys the windows with no
        // event.
        if (window->tray().icon) removeTrayIcon(*window);
    }
    m_windows.clear();
}

void Runtime::closeIfRequested(WindowId id) {
    Window* window = windowByNative(id);
    // A close requested by a handler during the mouse event is acted on only after Window::mouse
    // has returned. The request is taken even while terminating, but then nothing is closed.
    if (window && window->takeCloseRequest() && !m_terminating) closeWindow(*window);
}

void Runtime::moved(WindowId id) {
    Window* window = windowByNative(id);
    if (!window) return;
    window->settle();
    if (!window->movedEventsHeld()) window->fireEvent(Window::kMoved);
}

void Runtime::paint(WindowId id, Painter& painter) {
    if (Window* window = windowByNative(id)) window->paint(painter);
}

void Runtime::mouse(WindowId id, MouseAction action, MouseButton button, Point at) {
    Window* window = windowByNative(id);
    if (!window || m_terminating) return;
    std::optional<UserInput> input;
    // Only presses and releases count as the user's input; moves do not. The counter lasts to the
    // end of the function, so it also covers a close done by closeIfRequested.
    if (action == MouseAction::Press || action == MouseAction::Release) input.emplace(*this);
    window->mouse(action, button, at);
    closeIfRequested(id);
}

void Runtime::key(WindowId id, Key key, unsigned modifiers) {
    Window* window = windowByNative(id);
    if (!window || m_terminating) return;
    UserInput input(*this);
    // Only a bare Escape closes, and only on a window that allows it; the close's handlers count
    // as user input.
    if (key == Key::Escape && modifiers == 0 && window->escCloses()) closeWindow(*window);
}

void Runtime::closeRequested(WindowId id) {
    Window* window = windowByNative(id);
    UserInput input(*this);
    if (window && !m_terminating) closeWindow(*window);
}

void Runtime::trayMouse(WindowId id, TrayMouse message) {
    Window* window = windowByNative(id);
    if (!window) return;
    // Right-button up and the context-menu message both become kTrayRightUp; Other returns without
    // any event.
    Window::TrayAction code = Window::kTrayLeftUp;
    switch (message) {
        case TrayMouse::LeftUp:
            code = Window::kTrayLeftUp;
            break;
        case TrayMouse::LeftDoubleClick:
            code = Window::kTrayDoubleClick;
            break;
        case TrayMouse::RightUp:
        case TrayMouse::ContextMenu:
            code = Window::kTrayRightUp;
            break;
        case TrayMouse::Other:
            return;
    }
    UserInput input(*this);
    window->fireEvent(Window::kTrayEvent, code);
}

void Runtime::trayLost() {
    for (auto& window : m_windows) trayIconLost(*window);
}

void Runtime::trayRecreated() {
    for (auto& window : m_windows) restoreTrayIcon(*window);
}

void Runtime::comboTextChanged(ComboId combo, const GbkText& text) {
    // The combo id is searched in every window, and each box that matches gets the user's text.
    UserInput input(*this);
    for (auto& window : m_windows) {
        if (ComboBox* box = window->comboByNative(combo)) box->userChangedText(text);
    }
}

void Runtime::wakeup() {
    // The platform's wakeup has fired, so the remembered deadline is cleared; otherwise reschedule
    // could see an unchanged next deadline and not arm the platform again.
    m_scheduledWakeup.reset();
    if (!m_terminating) m_scheduler.runDue(m_platform.nowMs());
    reschedule();
}

int32_t runApplication(Platform& platform, int32_t (*programEntry)(), const HandlerTable& handlers,
                       const RuntimeOptions& options) {
    Runtime runtime(platform, handlers, options);
    try {
        programEntry();
    } catch (const FatalError& error) {
        // From here on, handlers and user input are ignored, and the windows go without any event
        // before the message box is shown.
        runtime.beginTerminating();
        runtime.releaseAllWindows();
        // The message names the failed stage from the error's stage and adds the error's own text;
        // it is converted from UTF-8 to GBK for the platform.
        std::string failure = error.stage() == FatalError::Stage::ReadingTemplate
                                  ? "读取窗口模板失败"
                                  : "载入启动窗口失败";
        std::string text = "发生运行时错误：" + failure + "。\n" + error.what();
        platform.messageBox(
            {utf8ToGbk(Utf8Text(text)), utf8ToGbk(Utf8Text("运行时错误")), MessageIcon::Error});
        // After a fatal error the exit routine is skipped and the process exits with -1.
        return runtime.terminate(-1, false);
    }
    // On the normal path the exit routine runs and the exit code is the quit code (0 if the loop
    // never ran).
    return runtime.terminate(runtime.quitCode(), true);
}

}  // namespace bs
