#include "runtime/controlLayers.h"

#include <ranges>

namespace bs {

void paintControls(const ControlList& controls, Painter& painter) {
    for (Layer band : kLayersBottomUp) {
        for (const auto& control : controls | std::views::reverse) {
            if (control->isShown()) control->paintIn(painter, band);
        }
    }
}

Control* controlAt(const ControlList& controls, Point at) {
    for (Layer band : kLayersBottomUp | std::views::reverse) {
        for (const auto& control : controls) {
            if (control->layer() == band && control->takesMouse() && control->isShown() &&
                control->hitTest(at)) {
                return control.get();
            }
        }
    }
    return nullptr;
}

}  // namespace bs
