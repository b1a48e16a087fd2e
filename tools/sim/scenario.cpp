/*
 * Interprets a scenario script, one command a line, that drives the program on the headless
 * desktop. step reads and executes one line at a time. Commands that configure the program, such
 * as screen, template and failcreate, are accepted only before start. start hands step to the
 * desktop as its script, so the lines that follow are executed from inside the program's run.
 * Input commands address the main window's controls by name and add the window's position to
 * window coordinates, and a malformed line throws ScenarioError.
 */
#include "tools/sim/scenario.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/controls.h"
#include "app/handlers.h"
#include "kit/comboBox.h"
#include "platform/codec.h"
#include "runtime/window.h"
#include "tools/sim/dump.h"

namespace bs {

namespace {

// Every number a command takes has a range that keeps the desktop's arithmetic in bounds.
int64_t parseInteger(const std::string& word, int64_t low, int64_t high, const std::string& line) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must parse. "12x" fails because end stops short, "+5" fails because
    // from_chars takes no plus sign, and 70000 fails for a side limited to 65535.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || value < low ||
        value > high) {
        throw ScenarioError(word + " is not a number from " + std::to_string(low) + " to " +
                            std::to_string(high) + " in: " + line);
    }
    return value;
}

// These are the limits for screen and window sides, for pointer and window coordinates, and for a
// single advance in milliseconds.
constexpr int64_t kMaxSide = 65535;
constexpr int64_t kMaxCoordinate = 100000;
constexpr int64_t kMaxAdvanceMs = 1000000000;

struct KeySpec {
    Key key;
    unsigned modifiers;
};

// Each piece before a plus is a modifier and the last piece is the key. "Ctrl+Shift+Escape" gives
// Ctrl|Shift with Escape, while "+F4" fails on its empty modifier.
KeySpec parseKey(const std::string& spec) {
    KeySpec result{Key::Other, 0};
    std::string rest = spec;
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string::npos) break;
        std::string modifier = rest.substr(0, plus);
        if (modifier == "Ctrl")
            result.modifiers |= kModCtrl;
        else if (modifier == "Shift")
            result.modifiers |= kModShift;
        else if (modifier == "Alt")
            result.modifiers |= kModAlt;
        else
            throw ScenarioError("unknown key modifier: " + modifier);
        rest = rest.substr(plus + 1);
    }
    if (rest == "Escape")
        result.key = Key::Escape;
    else if (rest == "F4")
        result.key = Key::F4;
    else
        throw ScenarioError("unknown key: " + spec);
    return result;
}

}  // namespace

void Scenario::run() {
    while (step()) {
    }
}

bool Scenario::step() {
    std::string line;
    // End of input returns false, which ends run's loop; after start, the same value is what the
    // desktop's script hook receives.
    if (!std::getline(m_in, line)) return false;
    ++m_lineNumber;
    // This strips the carriage return from CRLF input so that the last word of a line still
    // compares equal.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    execute(line);
    return true;
}

Window* Scenario::mainWindow() const {
    // Null when no runtime is current, so every caller has to handle a missing window.
    Runtime* runtime = Runtime::currentOrNull();
    return runtime ? runtime->window(kMainWindow) : nullptr;
}

Control& Scenario::controlNamed(const std::string& name) const {
    Window* window = mainWindow();
    Control* control = window ? window->controlByName(name) : nullptr;
    if (!control) throw ScenarioError("unknown control name: " + name);
    return *control;
}

Point Scenario::toScreen(Point at) const {
    Window* window = mainWindow();
    // Without a window, the point is passed through unchanged.
    if (!window) return at;
    Rect rect = m_desktop.window(window->nativeId())->rect;
    return {rect.left + at.x, rect.top + at.y};
}

void Scenario::clickAt(Point screen, MouseButton button) {
    m_desktop.pointerMove(screen);
    m_desktop.pointerPress(button);
    m_desktop.pointerRelease(button);
}

void Scenario::start() {
    if (m_started) throw ScenarioError("start given twice");
    m_started = true;
    // From here on the desktop pulls lines through step while the program runs. Once
    // runApplication returns, m_ended is set and run's loop reads any remaining lines.
    m_desktop.setScript([this] { return step(); });
    int32_t code = runApplication(m_desktop, &programEntry, mainWindowHandlers(), m_options);
    m_ended = true;
    // A scenario that ends while the window is open leaves the program running.
    if (!m_desktop.scriptEnded()) m_exitCode = code;
}

void Scenario::execute(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    auto need = [&](size_t count) {
        if (args.size() < count) throw ScenarioError("too few arguments in: " + line);
    };
    auto needRunning = [&] {
        if (!m_started) throw ScenarioError(command + " before start");
    };
    // running is false both before start and after the program has returned. Input commands after
    // the end are skipped silently, while before start needRunning throws.
    bool running = m_started && !m_ended;

    if (command.empty() || command[0] == '#') return;
    if (command == "screen") {
        need(2);
        if (m_started) throw ScenarioError("screen after start");
        m_desktop.setScreenSize({int32_t(parseInteger(args[0], 1, kMaxSide, line)),
                                 int32_t(parseInteger(args[1], 1, kMaxSide, line))});
    } else if (command == "template") {
        need(1);
        if (m_started) throw ScenarioError("template after start");
        // The path is everything after the first blank, so it may itself contain blanks.
        m_options.templatePath = line.substr(line.find(' ') + 1);
    } else if (command == "failcreate") {
        need(1);
        if (m_started) throw ScenarioError("failcreate after start");
        m_desktop.failControl(args[0]);
    } else if (command == "start") {
        start();
    } else if (command == "dump") {
        // Allowed at any time, including before start, when the window fields are null.
        m_out << dumpState(m_desktop, mainWindow(), m_exitCode, m_painted ? &*m_painted : nullptr)
              << '\n'
              << std::flush;
    } else if (command == "paint") {
        needRunning();
        Window* window = mainWindow();
        // Without a window, the stored paint is an empty list, which dumps as an empty array
        // rather than null.
        m_painted = window ? m_desktop.paintWindow(window->nativeId()) : std::vector<DrawCall>();
    } else if (command == "click" || command == "rclick") {
        need(1);
        needRunning();
        if (!running) return;
        Rect rect = controlNamed(args[0]).windowRect();
        // The click lands on the centre of the control's rectangle in window coordinates: a rect
        // at 10,20 sized 80 by 30 is clicked at 50,35 before toScreen adds the window's position.
        Point centre{rect.left + rect.width / 2, rect.top + rect.height / 2};
        clickAt(toScreen(centre), command == "click" ? MouseButton::Left : MouseButton::Right);
    } else if (command == "press" || command == "move" || command == "release") {
        need(2);
        needRunning();
        if (!running) return;
        Point at =
            toScreen({int32_t(parseInteger(args[0], -kMaxCoordinate, kMaxCoordinate, line)),
                      int32_t(parseInteger(args[1], -kMaxCoordinate, kMaxCoordinate, line))});
        if (command == "move") {
            m_desktop.pointerMove(at);
        } else {
            // A press or release at the pointer's current position sends no extra move, so a press
            // right after a move to the same point doesn't repeat the move.
            if (!(at.x == m_desktop.pointer().x && at.y == m_desktop.pointer().y)) {
                m_desktop.pointerMove(at);
            }
            if (command == "press")
                m_desktop.pointerPress(MouseButton::Left);
            else
                m_desktop.pointerRelease(MouseButton::Left);
        }
    } else if (command == "text" || command == "pick") {
        need(1);
        needRunning();
        if (!running) return;
        auto* combo = dynamic_cast<ComboBox*>(&controlNamed(args[0]));
        if (!combo) throw ScenarioError(args[0] + " is not a combo box");
        if (command == "pick") {
            need(2);
            const auto* record = m_desktop.combo(combo->nativeCombo());
            // With an empty list the upper bound becomes -1, so every index is rejected.
            const int64_t items = record ? int64_t(record->items.size()) : 0;
            m_desktop.pickComboItem(combo->nativeCombo(),
                                    size_t(parseInteger(args[1], 0, items - 1, line)));
        } else {
            // The text is the rest of the line after the one blank that follows the name.
            size_t nameEnd = line.find(args[0]) + args[0].size();
            std::string typed = nameEnd < line.size() ? line.substr(nameEnd + 1) : "";
            // The typed text arrives from the script as UTF-8 and is converted to the program's
            // GBK text.
            m_desktop.typeIntoCombo(combo->nativeCombo(), utf8ToGbk(Utf8Text(typed)));
        }
    } else if (command == "key") {
        need(1);
        needRunning();
        // The key is parsed even after the end, so a bad key name is still reported.
        KeySpec key = parseKey(args[0]);
        if (running) m_desktop.pressKey(key.key, key.modifiers);
    } else if (command == "minimize") {
        needRunning();
        // Minimize and restore skip the running check, so after the end they still act whenever a
        // window is found.
        if (Window* window = mainWindow()) m_desktop.userMinimize(window->nativeId());
    } else if (command == "restore") {
        needRunning();
        if (Window* window = mainWindow()) m_desktop.userRestore(window->nativeId());
    } else if (command == "tray") {
        need(1);
        needRunning();
        // Scripts name the tray message as 1, 2 or 3 for left up, left double click and right up,
        // or as menu.
        TrayMouse message;
        if (args[0] == "1")
            message = TrayMouse::LeftUp;
        else if (args[0] == "2")
            message = TrayMouse::LeftDoubleClick;
        else if (args[0] == "3")
            message = TrayMouse::RightUp;
        else if (args[0] == "menu")
            message = TrayMouse::ContextMenu;
        else
            throw ScenarioError("tray takes 1, 2, 3 or menu: " + line);
        if (Window* window = mainWindow()) m_desktop.trayAction(window->nativeId(), message);
    } else if (command == "trayhost") {
        // trayhost, foreign and advance need no start, so they can shape the desktop beforehand as
        // well.
        need(1);
        if (args[0] != "on" && args[0] != "off") throw ScenarioError("trayhost on|off: " + line);
        m_desktop.setTrayAvailable(args[0] == "on");
    } else if (command == "foreign") {
        need(4);
        Rect rect{int32_t(parseInteger(args[0], -kMaxCoordinate, kMaxCoordinate, line)),
                  int32_t(parseInteger(args[1], -kMaxCoordinate, kMaxCoordinate, line)),
                  int32_t(parseInteger(args[2], 1, kMaxSide, line)),
                  int32_t(parseInteger(args[3], 1, kMaxSide, line))};
        // A fifth word of topmost marks the foreign window topmost; any other fifth word is
        // ignored.
        m_desktop.openForeignWindow(rect, args.size() > 4 && args[4] == "topmost");
    } else if (command == "advance") {
        need(1);
        // One advance moves the clock by at most 1000000000 ms, and 0 is allowed.
        m_desktop.advance(parseInteger(args[0], 0, kMaxAdvanceMs, line));
    } else {
        throw ScenarioError("unknown command: " + command);
    }
}

}  // namespace bs
