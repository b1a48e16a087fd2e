// The player composes on demand exactly the frames the whole-file decoder gives.
#include <gtest/gtest.h>

#include "kit/gifDecoder.h"
#include "runtime/resources.h"

namespace bs {
namespace {

TEST(GifPlayer, ComposesTheSameFramesInAnyOrder) {
    for (const char* name : {"images/home.gif", "images/description.gif", "images/author.gif",
                             "images/countdown.gif"}) {
        // Each bundled animation is decoded whole and also opened as a player over the same bytes.
        // The two must agree on frame count, and for every index on width, pixels and delay.
        auto bytes = resourceData(name);
        auto animation = decodeGif(bytes);
        ASSERT_TRUE(animation) << name;
        auto player = GifPlayer::open(bytes);
        ASSERT_TRUE(player) << name;
        size_t count = animation->frames.size();
        ASSERT_EQ(player->frameCount(), count) << name;
        std::vector<size_t> order;
        // The order runs forward, then backward, then in steps of 37 modulo the count, so frames
        // are asked for out of sequence as well as in it.
        for (size_t i = 0; i < count; ++i) order.push_back(i);                 // forward
        for (size_t i = count; i-- > 0;) order.push_back(i);                   // backward
        for (size_t i = 0; i < count; ++i) order.push_back((i * 37) % count);  // jumping
        const Image* first = &player->frame(0);
        for (size_t index : order) {
            const Image& frame = player->frame(index);
            // frame returns the same Image object each time, so a reference kept from one call
            // shows another frame's pixels after the next call.
            EXPECT_EQ(&frame, first);  // one image, changed in place
            EXPECT_EQ(frame.width, animation->frames[index].width);
            EXPECT_EQ(frame.pixels, animation->frames[index].pixels) << name << " frame " << index;
            EXPECT_EQ(player->delayCs(index), animation->delaysCs[index]);
        }
    }
}

TEST(GifPlayer, RefusesWhatTheDecoderRefuses) {
    auto bytes = resourceData("images/description.gif");
    // Empty input, six bytes, thirteen bytes and half the file: the player must open exactly when
    // decodeGif gives a result.
    for (size_t length : {size_t(0), size_t(6), size_t(13), bytes.size() / 2}) {
        auto part = bytes.first(length);
        EXPECT_EQ(GifPlayer::open(part) != nullptr, decodeGif(part).has_value()) << length;
    }
    EXPECT_EQ(GifPlayer::open(bytes.first(6)), nullptr);
}

}  // namespace
}  // namespace bs
