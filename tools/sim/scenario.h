#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headlessPlatform.h"
#include "runtime/runtime.h"

namespace bs {

class Control;
class Window;

// A mistake in the scenario itself: reported on standard error, exit status 2.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a scenario, one command a line, on the headless desktop, printing a JSON line per dump.
class Scenario {
public:
    Scenario(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {}
    void run();

private:
    bool step();
    void execute(const std::string& line);
    void start();
    Window* mainWindow() const;
    Control& controlNamed(const std::string& name) const;
    Point toScreen(Point windowPoint) const;
    void clickAt(Point screen, MouseButton button);

    std::istream& m_in;
    std::ostream& m_out;
    HeadlessPlatform m_desktop;
    RuntimeOptions m_options;
    bool m_started = false;
    bool m_ended = false;
    std::optional<int32_t> m_exitCode;
    std::optional<std::vector<DrawCall>> m_painted;
    int m_lineNumber = 0;
};

}  // namespace bs
