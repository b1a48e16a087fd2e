#pragma once

#include <memory>

#include "kit/control.h"
#include "kit/pointerTracker.h"
#include "kit/superButtonKind.h"

namespace bs {

// The large skinned button. It shows pressed while the left button is held from a press on it and
// the pointer is over it, also when the pointer comes back; its click fires when the left button
// is released over the button that took the press.
class SuperButton : public Control, public SuperButtonKind {
public:
    using Control::Control;

    const KindDescriptor& kind() const override { return descriptor(); }

    const GbkText& caption() const { return m_caption; }
    void setCaption(GbkText caption);
    Color captionColor() const { return m_captionColor; }
    void setCaptionColor(Color color) { m_captionColor = color; }
    const Utf8Text& icon() const { return m_iconName; }
    void setIcon(Utf8Text resourceName);
    const Utf8Text& skinNormal() const { return m_skinNormalName; }
    void setSkinNormal(Utf8Text resourceName);
    const Utf8Text& skinHover() const { return m_skinHoverName; }
    void setSkinHover(Utf8Text resourceName);

    PointerTracker::Look look() const { return m_pointer.look(); }

    void paint(Painter& painter) const override;
    void mouseEnter(bool held) override;
    void mouseLeave() override;
    void mousePress(MouseButton button, Point at) override;
    void mouseRelease(MouseButton button, Point at) override;
    void shownChanged() override;

private:
    GbkText m_caption;
    Color m_captionColor{0, 0, 0, 255};
    Utf8Text m_iconName, m_skinNormalName, m_skinHoverName;
    std::shared_ptr<const Image> m_icon, m_skinNormal, m_skinHover;
    PointerTracker m_pointer{PointerTracker::Return::Pressed, [this] { invalidate(); }};
};

}  // namespace bs
