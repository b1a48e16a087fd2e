#pragma once

#include <memory>

#include "kit/control.h"
#include "kit/pointerTracker.h"
#include "kit/skinColors.h"
#include "kit/windowSkinKind.h"

namespace bs {

// Replaces the native frame: draws the frame image around the window, under everything else, and
// over the top band of the page area, above everything else, the title strip with the title and
// the minimise and close buttons. A click on a button becomes an ordinary minimise or close
// request; a drag on the title moves the window. Leaving the skin forgets a press on a button.
class WindowSkin : public Control, public WindowSkinKind {
public:
    using Control::Control;
    enum class Part { None, Title, Minimize, Close };

    const KindDescriptor& kind() const override { return descriptor(); }

    const GbkText& title() const { return m_title; }
    void setTitle(GbkText title);
    bool showTitle() const { return m_showTitle; }
    void setShowTitle(bool value) { m_showTitle = value; }
    const Utf8Text& frame() const { return m_frameName; }
    void setFrame(Utf8Text resourceName);
    const Utf8Text& buttons() const { return m_buttonsPrefix; }
    // Resource prefix of the button images: <prefix>minimizeNormal.bmp ... closePressed.bmp.
    void setButtons(Utf8Text resourcePrefix);
    const Utf8Text& colors() const { return m_colorsName; }
    void setColors(Utf8Text resourceName);

    // The skin lies over the whole window; these are its parts in window coordinates.
    Rect titleStrip() const;
    Rect minimizeButton() const;
    Rect closeButton() const;
    Part partAt(Point windowPoint) const;

    bool hitTest(Point windowPoint) const override { return partAt(windowPoint) != Part::None; }
    bool capturesMouse() const override { return m_titleGrip.held(); }
    // The mouse finds the title strip first; the frame is drawn in the lowest band.
    Layer layer() const override { return Layer::Chrome; }
    void paintIn(Painter& painter, Layer band) const override;
    void mouseMove(Point at) override;
    void mouseLeave() override;
    void mousePress(MouseButton button, Point at) override;
    void mouseRelease(MouseButton button, Point at) override;

private:
    void paintFrame(Painter& painter) const;
    void paintTitleStrip(Painter& painter) const;
    PointerTracker* tracker(Part part);
    Rect windowArea() const;

    GbkText m_title;
    bool m_showTitle = true;
    Utf8Text m_frameName, m_buttonsPrefix, m_colorsName;
    std::shared_ptr<const Image> m_frame;
    std::shared_ptr<const Image> m_minimizeImages[3], m_closeImages[3];
    SkinColors m_colors;
    // The title is held while it is dragged; it draws no look of its own.
    PointerTracker m_titleGrip{PointerTracker::Return::Pressed, {}};
    PointerTracker m_minimize{PointerTracker::Return::Pressed,
                              [this] { host().invalidate(minimizeButton()); }};
    PointerTracker m_close{PointerTracker::Return::Pressed,
                           [this] { host().invalidate(closeButton()); }};
    Point m_dragFrom;
};

}  // namespace bs
