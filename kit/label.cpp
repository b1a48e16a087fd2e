/*
 * Builds the label kind's property table and descriptor and carries out the label's setters,
 * painting and pointer handling. Pointer events go to m_pointer, whose look picks the drawn colour
 * while the hover effect is on, and a left release fires the click event through the host.
 */
#include "kit/label.h"

namespace bs {

const KindDescriptor& LabelKind::descriptor() {
    // Both function statics are built once, on the first call; the descriptor holds a reference to
    // this table, so the table must live as long as it does.
    static const PropertyTable table{
        {
            property<&Label::text, &Label::setText>(kText, "text"),
            property<&Label::textColor, &Label::setTextColor>(kSettingOnly, "textColor"),
            property<&Label::hoverColor, &Label::setHoverColor>(kSettingOnly, "hoverColor"),
            property<&Label::pressedColor, &Label::setPressedColor>(kSettingOnly, "pressedColor"),
            property<&Label::hoverEffect, &Label::setHoverEffect>(kSettingOnly, "hoverEffect"),
            property<&Label::hAlign, &Label::setHAlign>(kSettingOnly, "hAlign"),
            property<&Label::vAlign, &Label::setVAlign>(kSettingOnly, "vAlign"),
            property<&Label::wordWrap, &Label::setWordWrap>(kSettingOnly, "wordWrap"),
            property<&Label::backColor, &Label::setBackColor>(kSettingOnly, "backColor"),
            property<&Label::backAlpha, &Label::setBackAlpha>(kSettingOnly, "backAlpha"),
            property<&Label::opacity, &Label::setOpacity>(kSettingOnly, "opacity"),
        },
        &Control::commonPropertyTable()};
    static const KindDescriptor kind = controlKind<Label>(table);
    return kind;
}

void Label::setText(GbkText text) {
    // Setting equal text returns early, so no repaint is asked for.
    if (text == m_text) return;
    m_text = std::move(text);
    invalidate();
}

void Label::setTextColor(Color color) {
    if (color == m_textColor) return;
    m_textColor = color;
    invalidate();
}

Color Label::shownColor() const {
    if (!m_hoverEffect) return m_textColor;
    switch (m_pointer.look()) {
        case PointerTracker::Look::Hover:
            return m_hoverColor;
        case PointerTracker::Look::Pressed:
            return m_pressedColor;
        case PointerTracker::Look::Normal:
            break;
    }
    return m_textColor;
}

void Label::paint(Painter& painter) const {
    Rect area = windowRect();
    if (m_backColor.a != 0) painter.fillRect(area, m_backColor);
    Color color = shownColor();
    // The opacity replaces the alpha of whichever colour is shown; its setter keeps it within 0 to
    // 255, so the cast cannot wrap.
    color.a = uint8_t(m_opacity);
    painter.drawText(area, m_text, color, FontSpec{}, m_style);
}

void Label::mouseEnter(bool held) {
    m_pointer.enter(held);
}

void Label::mouseLeave() {
    m_pointer.leave();
}

void Label::mousePress(MouseButton button, Point) {
    if (button == MouseButton::Left) m_pointer.press();
}

void Label::mouseRelease(MouseButton button, Point at) {
    if (button != MouseButton::Left) return;
    bool pressedHere = m_pointer.release();
    // The click passes the pointer inside the label and the handle of the control that took the
    // press, 0 when it was not this one.
    Rect area = windowRect();
    // A release at (130, 47) in a label whose area starts at (100, 40) passes 7 * 65536 + 30 =
    // 458782.
    int32_t inside = (at.y - area.top) * 65536 + (at.x - area.left);
    // The click fires on every left release, even one whose press began on another control; only
    // the second argument tells the two apart.
    host().fireEvent(*this, kClickEvent, inside, pressedHere ? int32_t(handle()) : 0);
}

void Label::shownChanged() {
    // Resetting on hide keeps a hidden label from coming back still drawn as hovered or pressed.
    if (!isOnScreen()) m_pointer.reset();
}

}  // namespace bs
