#pragma once

#include <stdexcept>
#include <string>

namespace bs {

// A run-time failure at start-up. It unwinds to the run time's framework, which reports it and
// ends the process with exit code -1; nothing of the program runs after it is raised.
class FatalError : public std::runtime_error {
public:
    enum class Stage { ReadingTemplate, LoadingWindow };
    FatalError(Stage stage, const std::string& detail)
        : std::runtime_error(detail), m_stage(stage) {}
    Stage stage() const { return m_stage; }

private:
    Stage m_stage;
};

}  // namespace bs
