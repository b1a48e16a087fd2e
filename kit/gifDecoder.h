#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/image.h"

namespace bs {

// An animated picture: one image per frame and each frame's delay in hundredths of a second, as
// the file stores it (a stored 0 stays 0 here; the player decides what 0 means).
struct Animation {
    std::vector<Image> frames;
    std::vector<int32_t> delaysCs;
    int32_t loopCount = 0;  // 0: forever
};

// Decodes a GIF87a or GIF89a file. Every frame comes out fully composed on a canvas of the logical
// screen's size, transparent where nothing has been drawn, with the disposal of the frames before
// it applied, so a player only shows frames one after another. The loop count is the one stored in
// a NETSCAPE2.0 block (0: forever); a file without that block is shown once and gets 1.
// Returns nullopt for anything it cannot decode: a broken header or block, a file that ends inside
// a block, a broken LZW stream, no frame at all, or more pixels than a desktop picture needs.
std::optional<Animation> decodeGif(std::span<const uint8_t> bytes);

class GifDecoder;

// Plays a GIF straight from its bytes, which must outlive it: it keeps one canvas and composes
// the frame asked for from the one shown before, instead of holding every frame decoded. The
// image it hands out is the same object each time, its pixels changed in place.
class GifPlayer {
public:
    // nullptr for a file decodeGif would refuse.
    static std::unique_ptr<GifPlayer> open(std::span<const uint8_t> bytes);
    ~GifPlayer();

    size_t frameCount() const { return m_delaysCs.size(); }
    int32_t delayCs(size_t frame) const { return m_delaysCs[frame]; }
    const Image& frame(size_t index);

private:
    explicit GifPlayer(std::span<const uint8_t> bytes);

    std::span<const uint8_t> m_bytes;
    std::vector<int32_t> m_delaysCs;
    std::unique_ptr<GifDecoder> m_decoder;
    size_t m_shown = 0;
    Image m_frame;
};

}  // namespace bs
