#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headlessPlatform.h"

namespace bs {

class Window;

// One line of JSON: what the desktop and the window show now, and what the window drew at the
// last paint asked for (none: not asked yet).
std::string dumpState(const HeadlessPlatform& desktop, const Window* window,
                      std::optional<int32_t> exitCode, const std::vector<DrawCall>* painted);

}  // namespace bs
