/*
 * Drawing and hit-testing walk the bands in opposite orders, so the control drawn last over a
 * point is the one the mouse finds there.
 */
#include "runtime/controlLayers.h"

#include <iterator>

namespace bs {

void paintControls(const ControlList& controls, Painter& painter) {
    for (Layer band : kLayersBottomUp) {
        // Reverse iterators rather than a reversed view: clang 14 cannot compile libstdc++ 12's
        // ranges.
        for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
            if ((*control)->isShown()) (*control)->paintIn(painter, band);
        }
    }
}

Control* controlAt(const ControlList& controls, Point at) {
    for (auto band = std::rbegin(kLayersBottomUp); band != std::rend(kLayersBottomUp); ++band) {
        for (const auto& control : controls) {
            // Each band rescans the whole list. A shown control that does not take the mouse is
            // skipped, so one beneath it can get the point.
            if (control->layer() == *band && control->takesMouse() && control->isShown() &&
                control->hitTest(at)) {
                return control.get();
            }
        }
    }
    return nullptr;
}

}  // namespace bs
