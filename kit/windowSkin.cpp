/*
 * Implements the window skin. Its settings load a frame image, six button images and a colour file
 * from host resources. Painting is split into two bands: the frame, nine-sliced under everything,
 * and the chrome, which holds the title strip and buttons. Every rectangle is derived anew from
 * the window size. partAt picks which of three PointerTrackers (title grip, minimise, close) a
 * mouse event goes to, and the button trackers redraw only their own rectangles.
 */
#include "kit/windowSkin.h"

#include "kit/stillImage.h"

namespace bs {

namespace {

constexpr int32_t kEdge = 2;  // the page area leaves this strip of the window to the skin
constexpr int32_t kStripHeight = 22;
constexpr Size kMinimizeSize{28, 20};
constexpr Size kCloseSize{39, 20};
constexpr int32_t kFrameBorder = 8;  // the frame image's border, drawn nine-sliced
// In the order of PointerTracker::Look.
const char* const kStateNames[3] = {"Normal", "Hover", "Pressed"};

}  // namespace

const KindDescriptor& WindowSkinKind::descriptor() {
    static const PropertyTable table{
        {
            property<&WindowSkin::title, &WindowSkin::setTitle>(kSettingOnly, "title"),
            property<&WindowSkin::showTitle, &WindowSkin::setShowTitle>(kSettingOnly, "showTitle"),
            property<&WindowSkin::frame, &WindowSkin::setFrame>(kSettingOnly, "frame"),
            property<&WindowSkin::buttons, &WindowSkin::setButtons>(kSettingOnly, "buttons"),
            property<&WindowSkin::colors, &WindowSkin::setColors>(kSettingOnly, "colors"),
        },
        &Control::commonPropertyTable()};
    static const KindDescriptor kind = controlKind<WindowSkin>(table);
    return kind;
}

void WindowSkin::setTitle(GbkText title) {
    m_title = std::move(title);
    host().invalidate(titleStrip());
}

void WindowSkin::setFrame(Utf8Text resourceName) {
    m_frameName = std::move(resourceName);
    m_frame = loadStillImage(host().resource(m_frameName));
}

void WindowSkin::setButtons(Utf8Text prefix) {
    m_buttonsPrefix = std::move(prefix);
    const auto image = [&](const char* button, const char* state) {
        // Example: prefix "skin/" gives "skin/closeHover.bmp"; the prefix is joined as bytes, with
        // no separator added.
        return host().resource(Utf8Text(m_buttonsPrefix.bytes() + button + state + ".bmp"));
    };
    for (int state = 0; state < 3; ++state) {
        m_minimizeImages[state] = loadStillImage(image("minimize", kStateNames[state]));
        m_closeImages[state] = loadStillImage(image("close", kStateNames[state]));
    }
}

void WindowSkin::setColors(Utf8Text resourceName) {
    m_colorsName = std::move(resourceName);
    if (auto colors = parseSkinColors(host().resource(m_colorsName))) m_colors = *colors;
}

Rect WindowSkin::windowArea() const {
    Size size = host().windowSize();
    return {0, 0, size.width, size.height};
}

Rect WindowSkin::titleStrip() const {
    Rect area = windowArea();
    return {kEdge, kEdge, area.width - 2 * kEdge, kStripHeight};
}

Rect WindowSkin::closeButton() const {
    Rect area = windowArea();
    // Example, 400-wide window: close spans 359 to 398 and minimise 331 to 359, both from top 2
    // and 20 high, ending at the title strip's right end.
    return {area.width - kEdge - kCloseSize.width, kEdge, kCloseSize.width, kCloseSize.height};
}

Rect WindowSkin::minimizeButton() const {
    Rect close = closeButton();
    return {close.left - kMinimizeSize.width, kEdge, kMinimizeSize.width, kMinimizeSize.height};
}

WindowSkin::Part WindowSkin::partAt(Point at) const {
    if (!m_showTitle) return Part::None;
    // The buttons lie inside the strip, so they are tested first; with the title hidden every
    // point is None and hitTest is false.
    if (closeButton().contains(at)) return Part::Close;
    if (minimizeButton().contains(at)) return Part::Minimize;
    if (titleStrip().contains(at)) return Part::Title;
    return Part::None;
}

void WindowSkin::paintFrame(Painter& painter) const {
    Rect area = windowArea();
    if (!m_frame) {
        painter.fillRect(area, m_colors.border);
        return;
    }
    // Nine slices: corners as they are, edges and centre stretched.
    const Image& image = *m_frame;
    const int32_t b = kFrameBorder;
    // Example: a 32x32 frame in a 400x300 window stretches the 16x16 centre to 384x284 and keeps
    // the 8x8 corners as they are.
    const int32_t sw = image.width - 2 * b, sh = image.height - 2 * b;
    const int32_t dw = area.width - 2 * b, dh = area.height - 2 * b;
    const int32_t sx[3] = {0, b, image.width - b}, swidth[3] = {b, sw, b};
    const int32_t sy[3] = {0, b, image.height - b}, sheight[3] = {b, sh, b};
    const int32_t dx[3] = {0, b, area.width - b}, dwidth[3] = {b, dw, b};
    const int32_t dy[3] = {0, b, area.height - b}, dheight[3] = {b, dh, b};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.drawImagePart(image, {sx[column], sy[row], swidth[column], sheight[row]},
                                  {dx[column], dy[row], dwidth[column], dheight[row]});
        }
    }
}

void WindowSkin::paintIn(Painter& painter, Layer band) const {
    if (band == Layer::Frame) paintFrame(painter);
    if (band == Layer::Chrome) paintTitleStrip(painter);
}

void WindowSkin::paintTitleStrip(Painter& painter) const {
    if (!m_showTitle) return;
    Rect strip = titleStrip();
    painter.fillRect(strip, m_colors.titleBar);
    // The title box ends 72 pixels before the strip's right end, beyond the 67 the two buttons
    // take.
    painter.drawText({strip.left + 8, strip.top, strip.width - 80, strip.height}, m_title,
                     m_colors.titleText, FontSpec{{}, 9, true},
                     TextStyle{HAlign::Left, VAlign::Center, false});
    auto drawButton = [&](const std::shared_ptr<const Image>* images, PointerTracker::Look look,
                          Rect place) {
        // A missing image for a look gives a plain fill: the title bar colour when normal, the
        // border colour when hovered or pressed.
        if (const Image* image = images[int(look)].get()) {
            painter.drawImage(*image, place);
        } else {
            painter.fillRect(
                place, look == PointerTracker::Look::Normal ? m_colors.titleBar : m_colors.border);
        }
    };
    drawButton(m_minimizeImages, m_minimize.look(), minimizeButton());
    drawButton(m_closeImages, m_close.look(), closeButton());
}

PointerTracker* WindowSkin::tracker(Part part) {
    switch (part) {
        case Part::Title:
            return &m_titleGrip;
        case Part::Minimize:
            return &m_minimize;
        case Part::Close:
            return &m_close;
        case Part::None:
            break;
    }
    return nullptr;
}

void WindowSkin::mouseMove(Point at) {
    // The window moves by the pointer's offset from the press point in window coordinates, which
    // puts that point back under the pointer, so m_dragFrom stays fixed; hover states wait until
    // the drag ends.
    if (m_titleGrip.held()) {
        host().moveWindowBy(at.x - m_dragFrom.x, at.y - m_dragFrom.y);
        return;
    }
    Part part = partAt(at);
    // At most one tracker is marked over; each one redraws only if its look really changes.
    for (Part each : {Part::Title, Part::Minimize, Part::Close})
        tracker(each)->setOver(each == part);
}

void WindowSkin::mouseLeave() {
    // A drag goes on when the pointer slips off the skin; a press on a button is forgotten.
    m_titleGrip.leave();
    m_minimize.reset();
    m_close.reset();
}

void WindowSkin::mousePress(MouseButton button, Point at) {
    if (button != MouseButton::Left) return;
    // A press off every part presses nothing; the mouseMove that follows updates hover, and after
    // a title press it moves the window by zero.
    if (PointerTracker* pressed = tracker(partAt(at))) pressed->press();
    m_dragFrom = at;
    mouseMove(at);
}

void WindowSkin::mouseRelease(MouseButton button, Point at) {
    if (button != MouseButton::Left) return;
    Part part = partAt(at);
    // Every left release frees all three trackers; a button acts only if it held the press and the
    // pointer is over it at release.
    m_titleGrip.release();
    bool minimize = m_minimize.release() && part == Part::Minimize;
    bool close = m_close.release() && part == Part::Close;
    mouseMove(at);
    if (minimize) {
        // The hover look on minimise is dropped so the button is not left drawn hovered.
        m_minimize.leave();
        host().requestMinimize();
    } else if (close) {
        host().requestClose();
    }
}

}  // namespace bs
