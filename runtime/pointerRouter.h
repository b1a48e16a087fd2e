#pragma once

#include <optional>

#include "runtime/controlLayers.h"

namespace bs {

// Hands a window's mouse input to its controls. The uppermost control under the pointer is told
// when the pointer comes and goes, and takes the presses and releases there; when the pointer
// comes back to the control that took the left press, that control learns the button is still
// held. A control that captures the mouse takes everything until it lets go.
class PointerRouter {
public:
    explicit PointerRouter(const ControlList& controls) : m_controls(controls) {}

    void mouse(MouseAction action, MouseButton button, Point at);
    // What lies under the pointer may have changed (a page, a control put on a page).
    void contentChanged();
    // The pointer is no longer over the window (it left it, or the window left the screen).
    void pointerGone();
    // Forgets every control without a word to them: they are being released.
    void clear();

private:
    void setHot(Control* control);
    bool captured() const { return m_hot && m_hot->capturesMouse(); }

    const ControlList& m_controls;
    Control* m_hot = nullptr;
    Control* m_leftPressed = nullptr;  // the control the left button went down on, while held
    std::optional<Point> m_pointer;
};

}  // namespace bs
