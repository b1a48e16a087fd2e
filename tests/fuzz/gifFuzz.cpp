// The GIF decoders, on any bytes: the player takes exactly the files the full decoder takes, and
// gives the same delays and the same frames, asked for in any order: forward, then a few jumps
// back and forth chosen by the input. Every frame has the canvas's size.
#include <cstdint>
#include <span>
#include <vector>

#include "kit/gifDecoder.h"
#include "tests/fuzz/fuzzCheck.h"

using bs::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const auto animation = bs::decodeGif(bytes);
    const auto player = bs::GifPlayer::open(bytes);
    require(animation.has_value() == (player != nullptr),
            "the player takes the files the decoder takes");
    if (!animation) return 0;

    const size_t count = animation->frames.size();
    require(count > 0 && animation->delaysCs.size() == count, "every frame has a delay");
    require(player->frameCount() == count, "the player has the decoder's frames");
    const bs::Image& first = animation->frames[0];
    require(first.width > 0 && first.height > 0, "a frame is not empty");
    for (size_t i = 0; i < count; ++i) {
        const bs::Image& frame = animation->frames[i];
        require(frame.width == first.width && frame.height == first.height &&
                    frame.pixels.size() == size_t(frame.width) * size_t(frame.height),
                "every frame has the canvas's size");
        require(player->delayCs(i) == animation->delaysCs[i], "the player has the same delays");
    }

    std::vector<size_t> order;
    for (size_t i = 0; i < count; ++i) order.push_back(i);
    uint32_t seed = uint32_t(size);
    for (size_t i = 0; i < 6; ++i) {
        seed = seed * 1103515245u + 12345u + (size > i ? data[size - 1 - i] : 0u);
        order.push_back((seed >> 8) % count);
    }
    for (size_t index : order) {
        const bs::Image& frame = player->frame(index);
        require(frame.width == first.width && frame.height == first.height,
                "the player's frame has the canvas's size");
        require(frame.pixels == animation->frames[index].pixels,
                "the player composes the decoder's frame");
    }
    return 0;
}
