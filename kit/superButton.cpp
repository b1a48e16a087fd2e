/*
 * Registers the skinned button's settings and implements its drawing and input. The image setters
 * load the icon and two skins from host resources, and the mouse handlers feed one PointerTracker.
 * That tracker's look chooses the skin and a one-pixel sink when painting, and its release decides
 * the click. Every change of look redraws the button through the tracker's callback.
 */
#include "kit/superButton.h"

#include "kit/stillImage.h"

namespace bs {

const KindDescriptor& SuperButtonKind::descriptor() {
    // All rows are setting-only, so byNumber never reaches them; they are set by name, and lookups
    // fall through to the common control table.
    static const PropertyTable table{
        {
            property<&SuperButton::caption, &SuperButton::setCaption>(kSettingOnly, "caption"),
            property<&SuperButton::captionColor, &SuperButton::setCaptionColor>(kSettingOnly,
                                                                                "captionColor"),
            property<&SuperButton::icon, &SuperButton::setIcon>(kSettingOnly, "icon"),
            property<&SuperButton::skinNormal, &SuperButton::setSkinNormal>(kSettingOnly,
                                                                            "skinNormal"),
            property<&SuperButton::skinHover, &SuperButton::setSkinHover>(kSettingOnly,
                                                                          "skinHover"),
        },
        &Control::commonPropertyTable()};
    static const KindDescriptor kind = controlKind<SuperButton>(table);
    return kind;
}

void SuperButton::setCaption(GbkText caption) {
    m_caption = std::move(caption);
    invalidate();
}

// The name is kept even when loading fails; the getter then still returns it while m_icon stays
// null and paint leaves the icon out.
void SuperButton::setIcon(Utf8Text resourceName) {
    m_iconName = std::move(resourceName);
    m_icon = loadStillImage(host().resource(m_iconName));
}

void SuperButton::setSkinNormal(Utf8Text resourceName) {
    m_skinNormalName = std::move(resourceName);
    m_skinNormal = loadStillImage(host().resource(m_skinNormalName));
}

void SuperButton::setSkinHover(Utf8Text resourceName) {
    m_skinHoverName = std::move(resourceName);
    m_skinHover = loadStillImage(host().resource(m_skinHoverName));
}

void SuperButton::paint(Painter& painter) const {
    Rect area = windowRect();
    // The pressed look is the hover skin sunk by one pixel, caption and icon with it.
    PointerTracker::Look look = m_pointer.look();
    int32_t sink = look == PointerTracker::Look::Pressed ? 1 : 0;
    const Image* skin =
        look == PointerTracker::Look::Normal ? m_skinNormal.get() : m_skinHover.get();
    // With no hover skin the normal one stands in; with neither, paint falls back to a flat fill,
    // one shade for normal and another for hover and pressed.
    if (!skin) skin = m_skinNormal.get();
    if (skin) {
        painter.drawImage(*skin, {area.left, area.top + sink, area.width, area.height - sink});
    } else {
        painter.fillRect(area, look == PointerTracker::Look::Normal ? Color{225, 225, 225, 255}
                                                                    : Color{235, 240, 250, 255});
    }
    Rect captionBox{area.left + sink, area.top + sink, area.width, area.height};
    if (m_icon) {
        constexpr int32_t kGap = 6;
        const int32_t iconLeft = area.left + 14 + sink;
        painter.drawImage(*m_icon, {iconLeft, area.top + (area.height - m_icon->height) / 2 + sink,
                                    m_icon->width, m_icon->height});
        // Example, not pressed: a 100-wide button at left 0 with a 16-wide icon puts the icon at
        // 14 and the caption from 36, 100 - 8 - 36 = 56 wide, centred there.
        int32_t textLeft = iconLeft + m_icon->width + kGap;
        captionBox = {textLeft, area.top + sink, area.right() - 8 - textLeft, area.height};
    }
    painter.drawText(captionBox, m_caption, m_captionColor, FontSpec{{}, 10, true},
                     TextStyle{HAlign::Center, VAlign::Center, false});
}

void SuperButton::mouseEnter(bool held) {
    m_pointer.enter(held);
}

void SuperButton::mouseLeave() {
    m_pointer.leave();
}

void SuperButton::mousePress(MouseButton button, Point) {
    if (button == MouseButton::Left) m_pointer.press();
}

void SuperButton::mouseRelease(MouseButton button, Point) {
    if (button != MouseButton::Left) return;
    // Fires only when the left press was taken on this button and is still held; release clears
    // the hold in both cases.
    if (m_pointer.release()) host().fireEvent(*this, kClickEvent, 0, 0);
}

void SuperButton::shownChanged() {
    if (!isOnScreen()) m_pointer.reset();
}

}  // namespace bs
