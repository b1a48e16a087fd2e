#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <QImage>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bs::e2e {

// Polls until the condition holds or the time is up; returns the last answer.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

struct WindowGeometry {
    int left = 0, top = 0, width = 0, height = 0;
};

// A private X desktop for one test: Xvfb on a free display of its own (never :0), openbox and,
// when asked, trayer as the notification area; the program and helpers run inside it. Every
// process it starts is ended when it goes, and a watchdog ends the whole test process if a
// test hangs.
class DesktopSession {
public:
    explicit DesktopSession(bool withTray = true);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    const std::string& display() const { return m_display; }

    // Processes inside the session. extraPath goes in front of PATH.
    pid_t start(const std::vector<std::string>& argv, const std::string& logFile,
                const std::string& extraPath = "");
    // Runs a command to its end (xdotool); returns its exit status.
    int run(const std::vector<std::string>& argv);
    void stop(pid_t pid);
    // The exit status once the process has ended within the limit.
    std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds limit);
    bool alive(pid_t pid);

    // Passed to every process started from now on, in place of the session's own value.
    void setEnvironment(const std::string& name, const std::string& value) {
        m_extraEnvironment.push_back(name + "=" + value);
    }
    // Left out of the environment of every process started from now on.
    void removeEnvironment(const std::string& name) { m_removedEnvironment.push_back(name); }

    void startTray();
    void stopTray();
    // A headless Weston beside the X server, and a Wayland session as GNOME or Plasma announce
    // it (WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland) for every process started from now on.
    void startWaylandCompositor();

    // The program's top-level window of the given size, mapped or not, once it exists.
    xcb_window_t findWindow(pid_t pid, int width, int height);
    // Viewable windows of a process no larger than the limit (the notification-area icon).
    std::vector<xcb_window_t> smallViewableWindows(pid_t pid, int maxSize);
    bool viewable(xcb_window_t window);
    // ICCCM WM_STATE: 0 withdrawn (or none), 1 normal, 3 iconic.
    int wmState(xcb_window_t window);
    bool hasNetState(xcb_window_t window, const char* state);
    // A window's property of 32-bit cardinals (such as _NET_WM_ICON); empty when it has none.
    std::vector<uint32_t> cardinalProperty(xcb_window_t window, const char* name);
    WindowGeometry geometry(xcb_window_t window);
    // Managed windows from bottom to top.
    std::vector<xcb_window_t> stacking();
    xcb_window_t inputFocus();
    xcb_window_t activeWindow();
    QImage screenshot();

    // Input through xdotool.
    void click(int x, int y, int repeat = 1);
    void moveMouse(int x, int y);
    void key(const std::string& keys);
    void type(const std::string& text);

    const std::string& folder() const { return m_runtimeDir; }

private:
    void setUp(bool withTray);
    void tearDown();
    void startServer();
    std::vector<std::string> environment(const std::string& extraPath) const;
    xcb_atom_t atom(const char* name);
    // At most maxLength values.
    std::vector<uint32_t> cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                    uint32_t maxLength = 4096);
    void collect(xcb_window_t window, std::vector<xcb_window_t>& out);

    std::string m_display;
    std::string m_runtimeDir;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    pid_t m_server = 0;
    int m_readyFd = -1;  // Xvfb's display-number pipe, open while it runs
    pid_t m_windowManager = 0;
    pid_t m_tray = 0;
    std::vector<pid_t> m_children;
    std::vector<std::string> m_extraEnvironment;
    std::vector<std::string> m_removedEnvironment;
};

// Where the tests keep their screenshots; printed when one is saved.
std::string saveScreenshot(const QImage& image, const std::string& name);

}  // namespace bs::e2e
