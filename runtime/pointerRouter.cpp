/*
 * Sends the window's mouse events to controls, remembering the last pointer position, the hot
 * control and the control the left button went down on. While captured() holds, every event goes
 * to the hot control; otherwise each event first looks up the control under the point and moves
 * hotness to it.
 */
#include "runtime/pointerRouter.h"

namespace bs {

void PointerRouter::mouse(MouseAction action, MouseButton button, Point at) {
    if (action == MouseAction::Leave) {
        pointerGone();
        return;
    }
    m_pointer = at;
    bool left = button == MouseButton::Left;
    if (captured()) {
        // A drag: the control keeps the pointer wherever it goes, the release that ends it too.
        Control* holder = m_hot;
        if (action == MouseAction::Move) {
            holder->mouseMove(at);
            return;
        }
        if (action == MouseAction::Press) {
            holder->mousePress(button, at);
            return;
        }
        // Cleared before the release is passed on, so a re-entry after it reports no press.
        if (left) m_leftPressed = nullptr;
        holder->mouseRelease(button, at);
        if (!captured()) setHot(controlAt(m_controls, at));
        return;
    }
    Control* target = controlAt(m_controls, at);
    setHot(target);
    switch (action) {
        case MouseAction::Move:
            if (target) target->mouseMove(at);
            break;
        case MouseAction::Press:
            if (left) m_leftPressed = target;
            if (target) target->mousePress(button, at);
            break;
        case MouseAction::Release:
            if (left) m_leftPressed = nullptr;
            if (target) target->mouseRelease(button, at);
            break;
        case MouseAction::Leave:
            break;
    }
}

void PointerRouter::setHot(Control* control) {
    if (control == m_hot) return;
    Control* previous = m_hot;
    m_hot = control;
    if (previous) previous->mouseLeave();
    // Leave goes out before enter. After a left press, dragging off and back in without capture
    // re-enters that control with true.
    if (control) control->mouseEnter(m_leftPressed == control);
}

void PointerRouter::contentChanged() {
    if (m_pointer && !captured()) setHot(controlAt(m_controls, *m_pointer));
}

void PointerRouter::pointerGone() {
    m_pointer.reset();
    setHot(nullptr);
}

void PointerRouter::clear() {
    // Forgets all three without calling mouseLeave.
    m_hot = nullptr;
    m_leftPressed = nullptr;
    m_pointer.reset();
}

}  // namespace bs
