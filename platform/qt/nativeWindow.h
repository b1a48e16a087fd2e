/*
 * Ties one Qt top-level widget to the backend: NativeWindow overrides Qt's event handlers and
 * forwards each to a NativeWindowEvents the backend implements. The widget keeps only a reference
 * to that object, so it has to outlive every window made with it.
 */
#pragma once

#include <QWidget>

#include "platform/platform.h"

namespace bs {

// What a native window reports to the backend that owns it.
class NativeWindowEvents {
public:
    virtual ~NativeWindowEvents() = default;
    // The area is the bounding box of the region being repainted, in window coordinates.
    virtual void windowPaint(WindowId window, QPainter& painter, QRect area) = 0;
    virtual void windowMouse(WindowId window, MouseAction action, MouseButton button,
                             QPointF globalPosition, QPointF localPosition) = 0;
    virtual void windowKey(WindowId window, Key key, unsigned modifiers) = 0;
    virtual void windowCloseRequested(WindowId window) = 0;
    // Sent on every Qt WindowStateChange, including those the program's own show requests cause;
    // it carries no state.
    virtual void windowStateChangedByDesktop(WindowId window) = 0;
    // The top-left is the widget's position as Qt's move event gives it.
    virtual void windowMovedByDesktop(WindowId window, QPoint topLeft) = 0;
};

// The program's top-level window: frameless, painted wholly by the kit, forwarding its input.
class NativeWindow : public QWidget {
public:
    NativeWindow(NativeWindowEvents& events, WindowId id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void forwardMouse(QMouseEvent* event, MouseAction action);

    // Held by reference; the object is not owned here.
    NativeWindowEvents& m_events;
    WindowId m_id;
};

}  // namespace bs
