#pragma once

#include <memory>
#include <string>

#include "kit/control.h"
#include "kit/skinColors.h"
#include "kit/windowSkinKind.h"

namespace bs {

// Replaces the native frame: draws the frame image around the window, and over the top band of
// the page area the title strip with the title and the minimise and close buttons. A click on a
// button becomes an ordinary minimise or close request; a drag on the title moves the window.
class WindowSkin : public Control, public WindowSkinKind {
public:
    using Control::Control;
    enum class ButtonState { Normal, Hover, Pressed };
    enum class Part { None, Title, Minimize, Close };

    const KindDescriptor& kind() const override { return descriptor(); }

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    bool showTitle() const { return m_showTitle; }
    void setShowTitle(bool value) { m_showTitle = value; }
    const std::string& frame() const { return m_frameName; }
    void setFrame(std::string resourceName);
    const std::string& buttons() const { return m_buttonsPrefix; }
    // Resource prefix of the button images: <prefix>minimizeNormal.bmp ... closePressed.bmp.
    void setButtons(std::string resourcePrefix);
    std::string colors() const { return m_colorsName; }
    void setColors(std::string resourceName);

    // The skin lies over the whole window; these are its parts in window coordinates.
    Rect titleStrip() const;
    Rect minimizeButton() const;
    Rect closeButton() const;
    Part partAt(Point windowPoint) const;
    ButtonState minimizeState() const { return m_minimizeState; }
    ButtonState closeState() const { return m_closeState; }

    bool hitTest(Point windowPoint) const override { return partAt(windowPoint) != Part::None; }
    bool capturesMouse() const override { return m_pressedPart == Part::Title; }
    void paint(Painter& painter) const override;
    // The frame, drawn under everything else.
    void paintFrame(Painter& painter) const;
    void mouseMove(Point at) override;
    void mouseLeave() override;
    void mousePress(MouseButton button, Point at) override;
    void mouseRelease(MouseButton button, Point at, bool pressedHere) override;

private:
    void setStates(ButtonState minimize, ButtonState close);
    Rect windowArea() const;

    std::string m_title;
    bool m_showTitle = true;
    std::string m_frameName, m_buttonsPrefix, m_colorsName;
    std::shared_ptr<const Image> m_frame;
    std::shared_ptr<const Image> m_minimizeImages[3], m_closeImages[3];
    SkinColors m_colors;
    ButtonState m_minimizeState = ButtonState::Normal;
    ButtonState m_closeState = ButtonState::Normal;
    Part m_pressedPart = Part::None;
    Point m_dragFrom;
};

}  // namespace bs
