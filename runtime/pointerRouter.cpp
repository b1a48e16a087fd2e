#include "runtime/pointerRouter.h"

namespace bs {

void PointerRouter::mouse(MouseAction action, MouseButton button, Point at) {
    if (action == MouseAction::Leave) {
        pointerGone();
        return;
    }
    m_pointer = at;
    Control*& pressed = m_pressed[button == MouseButton::Left ? 0 : 1];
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
        pressed = nullptr;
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
            pressed = target;
            if (target) target->mousePress(button, at);
            break;
        case MouseAction::Release:
            pressed = nullptr;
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
    if (control) control->mouseEnter(m_pressed[0] == control);
}

void PointerRouter::contentChanged() {
    if (m_pointer && !captured()) setHot(controlAt(m_controls, *m_pointer));
}

void PointerRouter::pointerGone() {
    m_pointer.reset();
    setHot(nullptr);
}

void PointerRouter::clear() {
    m_hot = nullptr;
    m_pressed[0] = m_pressed[1] = nullptr;
    m_pointer.reset();
}

}  // namespace bs
