#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runtime/handlers.h"
#include "runtime/resources.h"
#include "runtime/scheduler.h"
#include "runtime/windowTemplate.h"

namespace bs {

class Window;

struct RuntimeOptions {
    std::string templatePath;  // empty: the template built into the program
};

// The window run time: its life cycle, loaded windows, timers and the events that reach the
// program's handlers. One exists while runApplication runs.
class Runtime : public PlatformListener {
public:
    Runtime(Platform& platform, const HandlerTable& handlers, RuntimeOptions options);
    ~Runtime() override;

    static Runtime& current();
    static Runtime* currentOrNull();

    Platform& platform() { return m_platform; }
    Scheduler& scheduler() { return m_scheduler; }
    // Tells the platform when the next deadline comes, after the scheduler changed.
    void reschedule();
    // Whether showing or restoring a window may take the keyboard focus now: only while the
    // program handles the user's own input, or shows its first window. A reminder that took the
    // focus would send the keys the user types elsewhere to this window.
    Activation activation() const {
        return m_userInput > 0 || m_showingFirstWindow ? Activation::Take : Activation::Leave;
    }

    void init();
    void setExitRoutine(void (*routine)()) { m_exitRoutine = routine; }
    void loadWindow(uint32_t number);
    void runMessageLoop();
    // The run time's termination; returns the exit code.
    int32_t terminate(int32_t code, bool runExitRoutine);
    bool terminating() const { return m_terminating; }
    void beginTerminating() { m_terminating = true; }

    Window* window(uint32_t number) const;
    Window* windowByNative(WindowId id) const;
    const std::vector<std::unique_ptr<Window>>& windows() const { return m_windows; }
    // The code the quit request carried.
    int32_t quitCode() const { return m_quitCode; }

    // Runs the handler bound to an event, synchronously; nothing once terminating.
    void dispatch(const std::map<int32_t, EventBinding>& events, int32_t event, int32_t first,
                  int32_t second);
    // The close request: the closing queries, then the window is destroyed.
    void closeWindow(Window& window);
    // Destroys what exists of the windows without any event (fatal error, termination).
    void releaseAllWindows();

    // PlatformListener
    void moved(WindowId window) override;
    void paint(WindowId window, Painter& painter) override;
    void mouse(WindowId window, MouseAction action, MouseButton button, Point at) override;
    void key(WindowId window, Key key, unsigned modifiers) override;
    void closeRequested(WindowId window) override;
    void trayMouse(WindowId window, TrayMouse message) override;
    void trayLost() override;
    void trayRecreated() override;
    void comboTextChanged(ComboId combo, const GbkText& text) override;
    void wakeup() override;

private:
    void destroyWindow(Window& window);
    void closeIfRequested(WindowId id);
    // Counts the user's own input while it is delivered.
    class UserInput {
    public:
        explicit UserInput(Runtime& runtime) : m_runtime(runtime) { ++m_runtime.m_userInput; }
        ~UserInput() { --m_runtime.m_userInput; }
        UserInput(const UserInput&) = delete;
        UserInput& operator=(const UserInput&) = delete;

    private:
        Runtime& m_runtime;
    };

    Platform& m_platform;
    const HandlerTable& m_handlers;
    RuntimeOptions m_options;
    TemplateSet m_templates;
    Scheduler m_scheduler;
    std::vector<std::unique_ptr<Window>> m_windows;
    void (*m_exitRoutine)() = nullptr;
    bool m_quitWhenNoWindow = false;
    bool m_terminating = false;
    int32_t m_quitCode = 0;
    std::optional<int64_t> m_scheduledWakeup;
    int m_userInput = 0;
    bool m_showingFirstWindow = false;
    bool m_shownOnce = false;
};

// The run time's framework: calls the entry routine once and runs the termination after it, or
// reports a fatal error. Returns the process's exit code.
int32_t runApplication(Platform& platform, int32_t (*programEntry)(), const HandlerTable& handlers,
                       const RuntimeOptions& options = {});

}  // namespace bs
