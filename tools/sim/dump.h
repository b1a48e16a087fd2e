#pragma once

#include <optional>
#include <string>

#include "platform/headless/headlessPlatform.h"

namespace bs {

class Window;

// One line of JSON: what the desktop and the window show now.
std::string dumpState(const HeadlessPlatform& desktop, const Window* window,
                      std::optional<int32_t> exitCode);

}  // namespace bs
