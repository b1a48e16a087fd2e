/*
 * Runs a private X desktop for an end-to-end test: a headless Xvfb server on a free display number
 * and the openbox window manager, plus a trayer notification area and a weston compositor when
 * asked. Every process goes through one environment builder that points it at this session only,
 * and its pid is recorded in m_children. Through its own xcb connection the session reads window
 * trees, properties, focus, stacking order and screen images, and it sends input by running
 * xdotool. A watchdog created first kills all children and exits if the session passes its time
 * limit. tearDown stops the children newest first, then the server, removes the temporary folder
 * and stops the watchdog.
 */
#include "desktopSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX defines environ without declaring it in a header; environment() copies the test process's
// variables from it.
extern char** environ;

namespace bs::e2e {

namespace {

using namespace std::chrono_literals;

constexpr auto kTestLimit = 150s;  // the watchdog's limit for one test's whole session
// The size is passed to Xvfb as its screen, and screenshot reads back the size the server reports.
constexpr int kScreenWidth = 1280, kScreenHeight = 800;

// Ends every process of the session and the test process when a test hangs.
class Watchdog {
public:
    // The thread waits up to kTestLimit. The predicate ends the wait early and quietly once the
    // destructor sets m_stopped, and it also covers spurious wakeups. On a timeout the thread
    // kills every recorded child with SIGKILL and calls _Exit, which skips destructors and exit
    // handlers.
    explicit Watchdog(std::vector<pid_t>& children) : m_children(children) {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (m_done.wait_for(lock, kTestLimit, [this] { return m_stopped; })) return;
            std::fprintf(stderr, "watchdog: the test ran over its limit; ending it\n");
            for (pid_t pid : m_children) kill(pid, SIGKILL);
            std::_Exit(3);
        });
    }
    // Setting the flag under the mutex before notifying means the thread cannot miss the wakeup;
    // join keeps the thread from outliving the children list it refers to.
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::vector<pid_t>& m_children;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stopped = false;
    std::thread m_thread;
};

// There is one watchdog at a time: a new session replaces it, and tearDown resets it.
std::unique_ptr<Watchdog> g_watchdog;

// The child gets /dev/null as standard input, has standard output appended to the log (or sent to
// /dev/null), and has standard error duplicated from that output. keepFd, when given, becomes
// descriptor 3 in the child, which is what Xvfb's -displayfd 3 writes to.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& logFile, int keepFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string out = logFile.empty() ? "/dev/null" : logFile;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    std::vector<char*> args, envp;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno; strerror turns that number
    // into the message.
    int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
    return pid;
}

}  // namespace

// Polls every 20 ms. After the deadline the condition is checked one last time, so a change that
// happened during the final sleep still counts; with a zero limit it is called twice.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(20ms);
    }
}

DesktopSession::DesktopSession(bool withTray) {
    // The watchdog is created before anything starts, so a hang inside setup is also bounded.
    g_watchdog = std::make_unique<Watchdog>(m_children);
    char dir[] = "/tmp/bs-e2e-XXXXXX";
    if (!mkdtemp(dir)) throw std::runtime_error("no temporary folder");
    m_runtimeDir = dir;
    try {
        setUp(withTray);
    } catch (...) {
        // A throwing constructor never runs the destructor, so anything already started is stopped
        // here before the exception goes on.
        tearDown();
        throw;
    }
}

void DesktopSession::setUp(bool withTray) {
    startServer();
    m_windowManager = start({"openbox"}, m_runtimeDir + "/openbox.log");
    xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    // openbox sets _NET_SUPPORTING_WM_CHECK on the root window once it manages the screen, so a
    // non-empty value shows it is ready.
    if (!waitFor([&] { return !cardinals(m_root, check, XCB_ATOM_WINDOW).empty(); }, 15s)) {
        throw std::runtime_error("openbox did not start");
    }
    if (withTray) startTray();
}

DesktopSession::~DesktopSession() {
    tearDown();
}

void DesktopSession::tearDown() {
    for (auto pid = m_children.rbegin(); pid != m_children.rend(); ++pid) {
        // The server is skipped here so the clients stop while it still runs; it is stopped after
        // the xcb connection is closed.
        if (*pid != m_server) stop(*pid);
    }
    if (m_connection) xcb_disconnect(m_connection);
    m_connection = nullptr;
    if (m_server) stop(m_server);
    m_server = 0;
    if (m_readyFd >= 0) close(m_readyFd);
    m_readyFd = -1;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of tearDown, which the
    // destructor calls.
    std::filesystem::remove_all(m_runtimeDir, ignored);
    g_watchdog.reset();
}

void DesktopSession::startServer() {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Candidates run from 100 to 899. A number is skipped when its socket or lock file already
        // exists, and after eight unusable tries the method gives up.
        int number = 100 + int(random() % 800);
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
            std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
            continue;
        }
        int ready[2];
        if (pipe(ready) != 0) throw std::runtime_error("no pipe");
        std::string display = ":" + std::to_string(number);
        std::string screen =
            std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
        pid_t server =
            spawn({"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp", "-displayfd", "3"},
                  environment(""), m_runtimeDir + "/xvfb.log", ready[1]);
        // With the parent's write end closed, read reports end of file once Xvfb closes or exits.
        close(ready[1]);
        m_children.push_back(server);
        // Xvfb writes its display number to the descriptor once it takes connections, and ends
        // itself should the descriptor close before it is done writing: it stays open while
        // the server runs.
        std::string answer;
        auto deadline = std::chrono::steady_clock::now() + 15s;
        while (answer.find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd wait{ready[0], POLLIN, 0};
            // The short poll lets the loop check the 15 s deadline regularly.
            if (poll(&wait, 1, 200) != 1) continue;
            char buffer[16];
            ssize_t got = read(ready[0], buffer, sizeof buffer);
            // Zero means the other end closed; a read error also ends the wait.
            if (got <= 0) break;
            answer.append(buffer, size_t(got));
        }
        // With no complete line, this server is stopped and the next display number is tried.
        if (answer.find('\n') == std::string::npos) {
            close(ready[0]);
            stop(server);
            std::erase(m_children, server);
            continue;
        }
        m_readyFd = ready[0];
        m_server = server;
        m_display = display;
        m_connection = xcb_connect(display.c_str(), nullptr);
        if (int error = xcb_connection_has_error(m_connection)) {
            std::ifstream log(m_runtimeDir + "/xvfb.log");
            std::stringstream text;
            text << log.rdbuf();
            throw std::runtime_error("cannot connect to " + display + " (error " +
                                     std::to_string(error) + "): " + text.str());
        }
        // The first screen of the connection supplies the root window and the real pixel size.
        xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_root = root->root;
        m_screenWidth = root->width_in_pixels;
        m_screenHeight = root->height_in_pixels;
        return;
    }
    throw std::runtime_error("Xvfb did not start on any display tried");
}

std::vector<std::string> DesktopSession::environment(const std::string& extraPath) const {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        // Nothing of the desktop the tests were started from leaks into the private one.
        for (const char* drop :
             {"DISPLAY=", "WAYLAND_DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=", "XAUTHORITY=",
              "XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM=", "SESSION_MANAGER=", "PATH="}) {
            // rfind at position 0 is a prefix test: the variable is dropped when its text begins
            // with that name and '='.
            if (text.rfind(drop, 0) == 0) text.clear();
        }
        if (!text.empty()) env.push_back(text);
    }
    const char* path = std::getenv("PATH");
    // Falls back to /usr/bin:/bin when PATH is unset; extraPath goes in front so that its programs
    // are found first.
    std::string fullPath = path ? path : "/usr/bin:/bin";
    if (!extraPath.empty()) fullPath = extraPath + ":" + fullPath;
    env.push_back("PATH=" + fullPath);
    env.push_back("DISPLAY=" + m_display);
    env.push_back("XDG_RUNTIME_DIR=" + m_runtimeDir);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.insert(env.end(), m_extraEnvironment.begin(), m_extraEnvironment.end());
    // getenv finds the first entry of a name: keep only the last one set, and none of a removed
    // name.
    std::vector<std::string> result;
    std::set<std::string> names(m_removedEnvironment.begin(), m_removedEnvironment.end());
    for (auto entry = env.rbegin(); entry != env.rend(); ++entry) {
        // The name is the text up to the first '='. Walking backwards keeps the last setting of
        // each name, and names that are pre-seeded as removed are never kept. The result is in
        // reverse order, which is harmless once names are unique.
        if (names.insert(entry->substr(0, entry->find('='))).second) result.push_back(*entry);
    }
    return result;
}

pid_t DesktopSession::start(const std::vector<std::string>& argv, const std::string& logFile,
                            const std::string& extraPath) {
    pid_t pid = spawn(argv, environment(extraPath), logFile);
    m_children.push_back(pid);
    return pid;
}

int DesktopSession::run(const std::vector<std::string>& argv) {
    // Output goes to commands.log. A command that runs over 20 s is an error and is left running.
    pid_t pid = start(argv, m_runtimeDir + "/commands.log");
    auto status = waitForExit(pid, 20s);
    if (!status) throw std::runtime_error(argv[0] + " did not end");
    return *status;
}

bool DesktopSession::alive(pid_t pid) {
    int status = 0;
    // WNOHANG returns 0 only while the child runs; -1, for a pid that is not a child or was
    // already reaped, gives false. A finished child is reaped by this call, so its exit code is
    // gone afterwards.
    return waitpid(pid, &status, WNOHANG) == 0;
}

std::optional<int> DesktopSession::waitForExit(pid_t pid, std::chrono::milliseconds limit) {
    std::optional<int> code;
    waitFor(
        [&] {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) != pid) return false;
            // A process ended by a signal reports 128 plus the signal number, as shells do:
            // SIGKILL (9) gives 137.
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        limit);
    // Only a reaped process leaves the list; one that timed out stays recorded.
    if (code) std::erase(m_children, pid);
    return code;
}

void DesktopSession::stop(pid_t pid) {
    // kill fails when the process no longer exists; any leftover zombie is reaped without waiting.
    if (kill(pid, SIGTERM) != 0) {
        waitpid(pid, nullptr, WNOHANG);
        std::erase(m_children, pid);
        return;
    }
    // The process gets 3 s after SIGTERM, then SIGKILL and a blocking waitpid to reap it.
    if (!waitForExit(pid, 3s)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::erase(m_children, pid);
}

void DesktopSession::startTray() {
    m_tray = start({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
                    "--width", "48", "--height", "24"},
                   m_runtimeDir + "/trayer.log");
    // Following the system tray convention, the tray is up once the _NET_SYSTEM_TRAY_S0 selection
    // for screen 0 has an owner.
    xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S0");
    bool up = waitFor(
        [&] {
            auto reply = xcb_get_selection_owner_reply(
                m_connection, xcb_get_selection_owner(m_connection, selection), nullptr);
            bool owned = reply && reply->owner != XCB_NONE;
            std::free(reply);
            return owned;
        },
        15s);
    if (!up) throw std::runtime_error("trayer did not start");
}

void DesktopSession::stopTray() {
    if (m_tray) stop(m_tray);
    m_tray = 0;
}

void DesktopSession::startWaylandCompositor() {
    // Its socket goes in the session's own runtime folder, which every process here is given.
    const std::string socket = "wayland-bs-e2e";
    start({"weston", "--no-config", "--backend=headless-backend.so", "--socket=" + socket,
           "--idle-time=0"},
          m_runtimeDir + "/weston.log");
    // Weston makes the socket before its event loop runs; a client that connects early waits in
    // the listening queue until the shell is loaded.
    if (!waitFor([&] { return std::filesystem::exists(m_runtimeDir + "/" + socket); }, 15s)) {
        throw std::runtime_error("weston did not start");
    }
    setEnvironment("WAYLAND_DISPLAY", socket);
    setEnvironment("XDG_SESSION_TYPE", "wayland");
}

xcb_atom_t DesktopSession::atom(const char* name) {
    auto reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

std::vector<uint32_t> DesktopSession::cardinals(xcb_window_t window, xcb_atom_t property,
                                                xcb_atom_t type, uint32_t maxLength) {
    auto reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, maxLength),
        nullptr);
    std::vector<uint32_t> values;
    // Only 32-bit formatted values are accepted; any other type or format gives an empty list. The
    // value length is in bytes, hence the division by 4.
    if (reply && reply->format == 32) {
        auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

void DesktopSession::collect(xcb_window_t window, std::vector<xcb_window_t>& out) {
    // Depth-first and recursive. Children are copied out before the reply is freed, because the
    // recursion issues further requests.
    auto reply = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
    if (!reply) return;
    xcb_window_t* children = xcb_query_tree_children(reply);
    std::vector<xcb_window_t> list(children, children + xcb_query_tree_children_length(reply));
    std::free(reply);
    for (xcb_window_t child : list) {
        out.push_back(child);
        collect(child, out);
    }
}

xcb_window_t DesktopSession::findWindow(pid_t pid, int width, int height) {
    std::vector<xcb_window_t> all;
    collect(m_root, all);
    xcb_atom_t pidAtom = atom("_NET_WM_PID");
    for (xcb_window_t window : all) {
        auto owner = cardinals(window, pidAtom, XCB_ATOM_CARDINAL);
        // The first window of that process with exactly this size wins; XCB_NONE means none
        // matched.
        if (owner.empty() || pid_t(owner[0]) != pid) continue;
        WindowGeometry place = geometry(window);
        if (place.width == width && place.height == height) return window;
    }
    return XCB_NONE;
}

std::vector<xcb_window_t> DesktopSession::smallViewableWindows(pid_t pid, int maxSize) {
    std::vector<xcb_window_t> all, found;
    collect(m_root, all);
    xcb_atom_t pidAtom = atom("_NET_WM_PID");
    for (xcb_window_t window : all) {
        auto owner = cardinals(window, pidAtom, XCB_ATOM_CARDINAL);
        // Both the owner and the map state must match before the size test, which keeps windows of
        // at most maxSize in either direction.
        if (owner.empty() || pid_t(owner[0]) != pid || !viewable(window)) continue;
        WindowGeometry place = geometry(window);
        if (place.width <= maxSize && place.height <= maxSize) found.push_back(window);
    }
    return found;
}

bool DesktopSession::viewable(xcb_window_t window) {
    auto reply = xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
    bool result = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return result;
}

int DesktopSession::wmState(xcb_window_t window) {
    xcb_atom_t state = atom("WM_STATE");
    // WM_STATE's type is the WM_STATE atom itself. By ICCCM 1 is normal and 3 is iconic; 0 means
    // the property is absent.
    auto values = cardinals(window, state, state);
    return values.empty() ? 0 : int(values[0]);
}

bool DesktopSession::hasNetState(xcb_window_t window, const char* name) {
    auto states = cardinals(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    // Both atoms are interned again on every call.
    return std::find(states.begin(), states.end(), atom(name)) != states.end();
}

std::vector<uint32_t> DesktopSession::cardinalProperty(xcb_window_t window, const char* name) {
    // Large enough for a few icon images of the sizes desktops use.
    return cardinals(window, atom(name), XCB_ATOM_CARDINAL, 1u << 18);
}

WindowGeometry DesktopSession::geometry(xcb_window_t window) {
    auto size =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    // get_geometry gives a position relative to the parent, which may be a frame, so the position
    // is instead translated to root coordinates. If either reply fails, a default-constructed
    // result is returned.
    auto place = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
    WindowGeometry result;
    if (size && place) result = {place->dst_x, place->dst_y, size->width, size->height};
    std::free(size);
    std::free(place);
    return result;
}

std::vector<xcb_window_t> DesktopSession::stacking() {
    // EWMH lists these client windows from bottom to top.
    return cardinals(m_root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
}

xcb_window_t DesktopSession::inputFocus() {
    auto reply =
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_NONE);
    std::free(reply);
    return focus;
}

xcb_window_t DesktopSession::activeWindow() {
    auto values = cardinals(m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return values.empty() ? xcb_window_t(XCB_NONE) : values[0];
}

QImage DesktopSession::screenshot() {
    auto reply =
        xcb_get_image_reply(m_connection,
                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0,
                                          uint16_t(m_screenWidth), uint16_t(m_screenHeight), ~0u),
                            nullptr);
    if (!reply) return {};
    // A 24-bit Xvfb screen hands out 32 bits a pixel, blue first: Qt's RGB32.
    QImage image(xcb_get_image_data(reply), m_screenWidth, m_screenHeight, m_screenWidth * 4,
                 QImage::Format_RGB32);
    // The QImage only wraps the reply's buffer, so it is deep-copied before that buffer is freed.
    QImage copy = image.copy();
    std::free(reply);
    return copy;
}

void DesktopSession::moveMouse(int x, int y) {
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

void DesktopSession::click(int x, int y, int repeat) {
    moveMouse(x, y);
    // Clicks button 1 repeat times, 80 ms apart, at the point the mouse was moved to.
    run({"xdotool", "click", "--repeat", std::to_string(repeat), "--delay", "80", "1"});
}

void DesktopSession::key(const std::string& keys) {
    run({"xdotool", "key", keys});
}

void DesktopSession::type(const std::string& text) {
    run({"xdotool", "type", "--delay", "40", text});
}

std::string saveScreenshot(const QImage& image, const std::string& name) {
    // The folder comes from the build's BS_E2E_SCREENSHOTS definition and is created when missing;
    // the printed path shows where the image went.
    std::filesystem::create_directories(BS_E2E_SCREENSHOTS);
    std::string path = std::string(BS_E2E_SCREENSHOTS) + "/" + name + ".png";
    image.save(QString::fromStdString(path));
    std::printf("screenshot: %s\n", path.c_str());
    return path;
}

}  // namespace bs::e2e
