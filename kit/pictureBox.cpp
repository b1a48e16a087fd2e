/*
 * Plays a GIF resource endlessly in a box, timed by the clock. setImage adds up the frame delays
 * into the length of one pass. frameAt places the time since loaded() inside that pass, and
 * advance composes the due frame and asks for a wakeup at the next frame boundary, but only while
 * the box is on screen.
 */
#include "kit/pictureBox.h"

namespace bs {

const KindDescriptor& PictureBoxKind::descriptor() {
    static const PropertyTable table{
        {property<&PictureBox::image, &PictureBox::setImage>(kSettingOnly, "image")},
        &Control::commonPropertyTable()};
    static const KindDescriptor kind = controlKind<PictureBox>(table);
    return kind;
}

void PictureBox::setImage(Utf8Text resourceName) {
    m_imageName = std::move(resourceName);
    // A file the player cannot open leaves m_player null, which makes frameCount 0 and advance do
    // nothing.
    m_player = GifPlayer::open(host().resource(m_imageName));
    // The old frame pointer pointed into the player just replaced, so it is cleared before
    // anything can paint it.
    m_composed = nullptr;
    m_passMs = 0;
    for (size_t frame = 0; frame < frameCount(); ++frame) m_passMs += frameDelayMs(frame);
    invalidate();
}

int64_t PictureBox::frameDelayMs(size_t frame) const {
    int32_t hundredths = m_player->delayCs(frame);
    // A stored 0 becomes 100 ms; a stored 5 becomes 50 ms.
    return int64_t(hundredths == 0 ? 10 : hundredths) * 10;
}

size_t PictureBox::frameAt(int64_t nowMs) const {
    if (m_passMs <= 0) return 0;
    // With delays of 100, 200 and 300 ms the pass is 600; 850 ms after the start, into = 250, and
    // frame 1 is due, because 250 - 100 - 200 < 0. The remainder is negative when now is before
    // the start, and the next line fixes that.
    int64_t into = (nowMs - m_startMs) % m_passMs;
    if (into < 0) into += m_passMs;
    for (size_t frame = 0; frame < frameCount(); ++frame) {
        into -= frameDelayMs(frame);
        if (into < 0) return frame;
    }
    return 0;
}

void PictureBox::paint(Painter& painter) const {
    if (m_composed) painter.drawImage(*m_composed, windowRect());
}

bool PictureBox::loaded() {
    m_startMs = host().platform().nowMs();
    shownChanged();
    return true;
}

void PictureBox::shownChanged() {
    if (isOnScreen()) advance(host().platform().nowMs());
}

void PictureBox::wakeup(int64_t nowMs) {
    if (isOnScreen()) advance(nowMs);
}

void PictureBox::advance(int64_t nowMs) {
    if (!m_player) return;
    size_t due = frameAt(nowMs);
    // An unchanged frame is neither composed again nor repainted.
    if (!m_composed || due != m_composedIndex) {
        m_composed = &m_player->frame(due);
        m_composedIndex = due;
        invalidate();
    }
    scheduleNextFrame(nowMs);
}

void PictureBox::scheduleNextFrame(int64_t nowMs) {
    // A single frame never changes, so no wakeup is asked for.
    if (frameCount() < 2 || m_passMs <= 0) return;
    // The next frame boundary strictly after now.
    int64_t into = (nowMs - m_startMs) % m_passMs;
    if (into < 0) into += m_passMs;
    int64_t boundary = 0;
    for (size_t frame = 0; frame < frameCount(); ++frame) {
        boundary += frameDelayMs(frame);
        if (boundary > into) break;
    }
    // In the same example into = 250 reaches the boundary at 300, so the wakeup comes 50 ms from
    // now.
    host().requestWakeup(*this, nowMs + (boundary - into), 0);
}

}  // namespace bs
