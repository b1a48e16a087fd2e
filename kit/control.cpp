#include "kit/control.h"

namespace bs {

const PropertyTable& Control::commonProperties() {
    static const PropertyTable table{
        property<Control, &Control::left, &Control::setLeft>(0, "left"),
        property<Control, &Control::top, &Control::setTop>(1, "top"),
        property<Control, &Control::width, &Control::setWidth>(2, "width"),
        property<Control, &Control::height, &Control::setHeight>(3, "height"),
        property<Control, &Control::tag, &Control::setTag>(4, "tag"),
        property<Control, &Control::visibleFlag, &Control::setVisibleFlag>(5, "visible"),
        property<Control, &Control::disabled, &Control::setDisabled>(6, "disabled"),
        property<Control, &Control::cursor, &Control::setCursor>(7, "cursor"),
        property<Control, &Control::page, &Control::setPage>(-1, "page"),
        property<Control, &Control::kitVisible, &Control::setKitVisible>(-1, "kitVisible"),
    };
    return table;
}

void Control::setRect(Rect rect) {
    if (rect == m_rect) return;
    if (isShown()) m_host.invalidate(windowRect());
    m_rect = rect;
    if (isShown()) m_host.invalidate(windowRect());
}

Rect Control::windowRect() const {
    Rect result = m_rect;
    for (const Control* up = m_parent; up; up = up->m_parent) {
        result.left += up->m_rect.left;
        result.top += up->m_rect.top;
    }
    return result;
}

void Control::setKitVisible(bool value) {
    if (value == m_kitVisible) return;
    m_kitVisible = value;
    invalidate();
    shownChanged();
}

bool Control::isShown() const {
    if (!m_kitVisible) return false;
    if (!m_parent) return true;
    return m_parent->isShown() && m_parent->childShown(*this);
}

bool Control::hitTest(Point windowPoint) const {
    return windowRect().contains(windowPoint);
}

}  // namespace bs
