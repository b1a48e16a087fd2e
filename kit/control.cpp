/*
 * Gives every control kind the shared property rows, and works out a control's place and
 * visibility from its parent chain. windowRect adds each ancestor's offset. isShown needs the
 * control's own kit flag, and every ancestor must be shown and let this child through (pages).
 */
#include "kit/control.h"

#include "kit/commonProperties.h"

namespace bs {

const PropertyTable& Control::commonPropertyTable() {
    using P = CommonProperties;
    static const PropertyTable table{
        property<&Control::left, &Control::setLeft>(P::kLeft, "left"),
        property<&Control::top, &Control::setTop>(P::kTop, "top"),
        property<&Control::width, &Control::setWidth>(P::kWidth, "width"),
        property<&Control::height, &Control::setHeight>(P::kHeight, "height"),
        property<&Control::tag, &Control::setTag>(P::kTag, "tag"),
        property<&Control::visibleFlag, &Control::setVisibleFlag>(P::kVisible, "visible"),
        property<&Control::disabled, &Control::setDisabled>(P::kDisabled, "disabled"),
        property<&Control::cursor, &Control::setCursor>(P::kCursor, "cursor"),
        property<&Control::kitVisible, &Control::setKitVisible>(kSettingOnly, "kitVisible"),
    };
    return table;
}

void Control::setRect(Rect rect) {
    // An unchanged rectangle repaints nothing; otherwise both the old and the new area are
    // invalidated, so the old place is cleared.
    if (rect == m_rect) return;
    if (isShown()) m_host.invalidate(windowRect());
    m_rect = rect;
    if (isShown()) m_host.invalidate(windowRect());
}

Rect Control::windowRect() const {
    Rect result = m_rect;
    // For example, a control at (10, 5) in a parent at (100, 50) lies at (110, 55) in the window.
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
