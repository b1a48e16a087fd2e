#pragma once

#include <memory>
#include <vector>

#include "kit/control.h"

// Which control lies where: the bands of kit/control.h, bottom up, and within a band the template
// order, the first control uppermost. Drawing and the mouse both follow it.
namespace bs {

using ControlList = std::vector<std::unique_ptr<Control>>;

// Draws the shown controls, the lowest first.
void paintControls(const ControlList& controls, Painter& painter);
// The uppermost shown control at the point that takes the mouse there, or nullptr.
Control* controlAt(const ControlList& controls, Point windowPoint);

}  // namespace bs
