#pragma once

#include <memory>
#include <string>

#include "kit/control.h"
#include "kit/gifDecoder.h"
#include "kit/pictureBoxKind.h"

namespace bs {

// Plays an animated GIF without end. The frame shown is worked out from the time since loading,
// so the animation runs on while its page is hidden; it only wakes the process while it is on
// screen, at the moment its frame changes.
class PictureBox : public Control, public PictureBoxKind {
public:
    using Control::Control;

    const KindDescriptor& kind() const override { return descriptor(); }

    const std::string& image() const { return m_imageName; }
    void setImage(std::string resourceName);

    size_t frameCount() const { return m_player ? m_player->frameCount() : 0; }
    // The delay of a frame in milliseconds; a stored 0 counts as 10 hundredths.
    int64_t frameDelayMs(size_t frame) const;
    int64_t passMs() const { return m_passMs; }
    size_t frameAt(int64_t nowMs) const;

    bool takesMouse() const override { return true; }
    void paint(Painter& painter) const override;
    bool loaded() override;
    void shownChanged() override;
    void wakeup(int64_t nowMs) override;

private:
    void scheduleNextFrame(int64_t nowMs);

    std::string m_imageName;
    // Frames are composed when drawn, from the resource's bytes, so memory stays one frame a box.
    mutable std::unique_ptr<GifPlayer> m_player;
    int64_t m_passMs = 0;
    int64_t m_startMs = 0;
};

}  // namespace bs
