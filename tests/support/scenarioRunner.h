#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bs::testing {

struct ScenarioResult {
    std::vector<nlohmann::json> dumps;
    int status = 0;  // the driver's exit status: 0, or 2 for a scenario mistake
    std::string error;
};

// Runs a scenario through the headless driver in this process.
ScenarioResult runScenario(const std::string& script);

}  // namespace bs::testing
