/*
 * Turns Qt's events on one frameless top-level widget into calls on the NativeWindowEvents that
 * owns it, each tagged with the window's id. A paint passes a QPainter clipped to the damaged
 * region, together with that region's bounding box. Presses and double clicks both go up as
 * presses, and only the left and right buttons are passed on. Keys are cut down to Escape, F4 or
 * other, plus a modifier mask. Close requests, state changes and moves are reported to the owner
 * rather than acted on here.
 */
#include "platform/qt/nativeWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>

namespace bs {

// With no parent and Qt::Window the widget is top-level; FramelessWindowHint removes the desktop's
// title bar and border.
NativeWindow::NativeWindow(NativeWindowEvents& events, WindowId id)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_events(events), m_id(id) {
    // The kit paints every pixel; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt delivers moves only while a button is held; with it, plain hovering
    // reaches windowMouse too.
    setMouseTracking(true);
    // StrongFocus lets the window take the keyboard focus, without which keyPressEvent would see
    // nothing.
    setFocusPolicy(Qt::StrongFocus);
}

void NativeWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // The bounding box lets the painter skip whatever lies wholly outside the area, while the clip
    // still keeps drawing to the exact region.
    m_events.windowPaint(m_id, painter, event->region().boundingRect());
}

void NativeWindow::forwardMouse(QMouseEvent* event, MouseAction action) {
    // A move carries no button of its own, so it always reports Left.
    MouseButton button = MouseButton::Left;
    if (action == MouseAction::Press || action == MouseAction::Release) {
        if (event->button() == Qt::RightButton) {
            button = MouseButton::Right;
        } else if (event->button() != Qt::LeftButton) {
            // Middle and extra buttons are dropped without any call.
            return;
        }
    }
    m_events.windowMouse(m_id, action, button, event->globalPosition(), event->position());
}

void NativeWindow::mousePressEvent(QMouseEvent* event) {
    forwardMouse(event, MouseAction::Press);
}

// The kit counts its own clicks: a second press is a press like the first.
void NativeWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    forwardMouse(event, MouseAction::Press);
}

void NativeWindow::mouseReleaseEvent(QMouseEvent* event) {
    forwardMouse(event, MouseAction::Release);
}

void NativeWindow::mouseMoveEvent(QMouseEvent* event) {
    forwardMouse(event, MouseAction::Move);
}

void NativeWindow::leaveEvent(QEvent*) {
    // A leave has no position; both points go up empty.
    m_events.windowMouse(m_id, MouseAction::Leave, MouseButton::Left, {}, {});
}

void NativeWindow::keyPressEvent(QKeyEvent* event) {
    unsigned modifiers = 0;
    if (event->modifiers() & Qt::ControlModifier) modifiers |= kModCtrl;
    if (event->modifiers() & Qt::ShiftModifier) modifiers |= kModShift;
    if (event->modifiers() & Qt::AltModifier) modifiers |= kModAlt;
    // Only Alt alone counts: with Ctrl or Shift also held, F4 reaches windowKey like any other
    // key.
    if (event->key() == Qt::Key_F4 && modifiers == kModAlt) {
        // Where no window manager took Alt+F4 for itself, it still is the close command.
        m_events.windowCloseRequested(m_id);
        return;
    }
    Key key = event->key() == Qt::Key_Escape ? Key::Escape
              : event->key() == Qt::Key_F4   ? Key::F4
                                             : Key::Other;
    m_events.windowKey(m_id, key, modifiers);
}

void NativeWindow::closeEvent(QCloseEvent* event) {
    // The run time decides, and destroys the window itself when it closes.
    event->ignore();
    m_events.windowCloseRequested(m_id);
}

void NativeWindow::changeEvent(QEvent* event) {
    // The base handler runs before the owner is told.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) m_events.windowStateChangedByDesktop(m_id);
}

void NativeWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The point goes up as Qt reports it; mapping it to the run time's coordinates is left to the
    // owner.
    m_events.windowMovedByDesktop(m_id, event->pos());
}

}  // namespace bs
