#pragma once

#include "platform/geometry.h"

namespace bs {

// The run time's screen coordinates start at the primary monitor's top-left corner; the X
// desktop's start at the top-left corner of the whole virtual screen, and the primary monitor
// may lie anywhere in it. primaryOrigin is that monitor's top-left corner in desktop coordinates.
constexpr Point toDesktop(Point place, Point primaryOrigin) {
    return {place.x + primaryOrigin.x, place.y + primaryOrigin.y};
}

constexpr Point fromDesktop(Point desktop, Point primaryOrigin) {
    return {desktop.x - primaryOrigin.x, desktop.y - primaryOrigin.y};
}

}  // namespace bs
