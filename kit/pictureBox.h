#pragma once

#include <memory>

#include "kit/control.h"
#include "kit/gifDecoder.h"
#include "kit/pictureBoxKind.h"

namespace bs {

// Plays an animated GIF without end. The frame shown is worked out from the time since loading,
// so the animation runs on while its page is hidden; it only wakes the process while it is on
// screen, at the moment its frame changes, and composes that frame then, so that painting only
// draws the frame already composed.
class PictureBox : public Control, public PictureBoxKind {
public:
    using Control::Control;

    const KindDescriptor& kind() const override { return descriptor(); }

    const Utf8Text& image() const { return m_imageName; }
    void setImage(Utf8Text resourceName);

    size_t frameCount() const { return m_player ? m_player->frameCount() : 0; }
    // The delay of a frame in milliseconds; a stored 0 counts as 10 hundredths.
    int64_t frameDelayMs(size_t frame) const;
    int64_t passMs() const { return m_passMs; }
    size_t frameAt(int64_t nowMs) const;

    void paint(Painter& painter) const override;
    bool loaded() override;
    void shownChanged() override;
    void wakeup(int64_t nowMs) override;

private:
    // Composes the frame due now, if it is not the one composed already, and asks for the wakeup
    // at the next frame's moment.
    void advance(int64_t nowMs);
    void scheduleNextFrame(int64_t nowMs);

    Utf8Text m_imageName;
    // Frames are composed from the resource's bytes as they come due, so memory stays one frame a
    // box, and none for a box that was never on screen.
    std::unique_ptr<GifPlayer> m_player;
    const Image* m_composed = nullptr;  // the player's frame, once one is composed
    size_t m_composedIndex = 0;
    int64_t m_passMs = 0;
    int64_t m_startMs = 0;
};

}  // namespace bs
