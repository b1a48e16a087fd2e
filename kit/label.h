#pragma once

#include <algorithm>

#include "kit/control.h"
#include "kit/labelKind.h"
#include "kit/pointerTracker.h"

namespace bs {

// A text label on a transparent background. With its hover effect on it is a link: its colour
// follows the pointer (hover on entering and after a release, pressed while the left button is
// down on it, normal on leaving, and only hover when the pointer comes back with the button still
// held). Every left release over it is a click.
class Label : public Control, public LabelKind {
public:
    using Control::Control;

    const KindDescriptor& kind() const override { return descriptor(); }

    const GbkText& text() const { return m_text; }
    void setText(GbkText text);
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color);
    Color hoverColor() const { return m_hoverColor; }
    void setHoverColor(Color color) { m_hoverColor = color; }
    Color pressedColor() const { return m_pressedColor; }
    void setPressedColor(Color color) { m_pressedColor = color; }
    bool hoverEffect() const { return m_hoverEffect; }
    void setHoverEffect(bool value) { m_hoverEffect = value; }
    int32_t hAlign() const { return int32_t(m_style.hAlign); }
    void setHAlign(int32_t value) { m_style.hAlign = HAlign(std::clamp(value, 0, 2)); }
    int32_t vAlign() const { return int32_t(m_style.vAlign); }
    void setVAlign(int32_t value) { m_style.vAlign = VAlign(std::clamp(value, 0, 2)); }
    bool wordWrap() const { return m_style.wordWrap; }
    void setWordWrap(bool value) { m_style.wordWrap = value; }
    Color backColor() const { return m_backColor; }
    // The colour keeps the alpha set apart: a colour value carries none.
    void setBackColor(Color color) {
        m_backColor = Color{color.r, color.g, color.b, m_backColor.a};
    }
    int32_t backAlpha() const { return m_backColor.a; }
    void setBackAlpha(int32_t value) { m_backColor.a = uint8_t(std::clamp(value, 0, 255)); }
    int32_t opacity() const { return m_opacity; }
    void setOpacity(int32_t value) { m_opacity = std::clamp(value, 0, 255); }

    // The colour the text is drawn in now.
    Color shownColor() const;

    void paint(Painter& painter) const override;
    void mouseEnter(bool held) override;
    void mouseLeave() override;
    void mousePress(MouseButton button, Point at) override;
    void mouseRelease(MouseButton button, Point at) override;
    void shownChanged() override;

private:
    GbkText m_text;
    Color m_textColor{0, 0, 0, 255};
    Color m_hoverColor{0, 0, 0, 255};
    Color m_pressedColor{0, 0, 0, 255};
    Color m_backColor{0, 0, 0, 0};
    int32_t m_opacity = 255;
    bool m_hoverEffect = false;
    TextStyle m_style;
    // Only a link's colour follows the pointer.
    PointerTracker m_pointer{PointerTracker::Return::Hover, [this] {
                                 if (m_hoverEffect) invalidate();
                             }};
};

}  // namespace bs
