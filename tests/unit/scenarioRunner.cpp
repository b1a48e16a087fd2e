/*
 * Runs a scenario script from a string and parses each line it prints as one JSON dump; a scenario
 * error sets status 2 and keeps its message.
 */
#include "tests/support/scenarioRunner.h"

#include <sstream>

#include "tools/sim/scenario.h"

namespace bs::testing {

ScenarioResult runScenario(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    ScenarioResult result;
    try {
        Scenario scenario(in, out);
        scenario.run();
    } catch (const ScenarioError& error) {
        result.status = 2;
        result.error = error.what();
    }
    // Output is parsed after any error too, so a script that fails part way still returns the
    // dumps it printed before the failure.
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        result.dumps.push_back(nlohmann::json::parse(line));
    }
    return result;
}

}  // namespace bs::testing
