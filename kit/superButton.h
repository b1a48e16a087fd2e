#pragma once

#include <memory>
#include <string>

#include "kit/control.h"
#include "kit/superButtonKind.h"

namespace bs {

// The large skinned button. Its click (event 0) fires when the left button is released over the
// button that took the press.
class SuperButton : public Control, public SuperButtonKind {
public:
    using Control::Control;
    enum class State { Normal, Hover, Pressed };

    const KindDescriptor& kind() const override { return descriptor(); }

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);
    Color captionColor() const { return m_captionColor; }
    void setCaptionColor(Color color) { m_captionColor = color; }
    const std::string& icon() const { return m_iconName; }
    void setIcon(std::string resourceName);
    const std::string& skinNormal() const { return m_skinNormalName; }
    void setSkinNormal(std::string resourceName);
    const std::string& skinHover() const { return m_skinHoverName; }
    void setSkinHover(std::string resourceName);

    State state() const { return m_state; }

    void paint(Painter& painter) const override;
    // Back over the button with the press still held, it shows pressed again.
    void mouseEnter(bool pressedHere) override {
        setState(pressedHere ? State::Pressed : State::Hover);
    }
    void mouseLeave() override { setState(State::Normal); }
    void mousePress(MouseButton button, Point at) override;
    void mouseRelease(MouseButton button, Point at, bool pressedHere) override;
    void shownChanged() override;

private:
    void setState(State state);

    std::string m_caption;
    Color m_captionColor{0, 0, 0, 255};
    std::string m_iconName, m_skinNormalName, m_skinHoverName;
    std::shared_ptr<const Image> m_icon, m_skinNormal, m_skinHover;
    State m_state = State::Normal;
};

}  // namespace bs
