#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bs {

// A decoded picture: rows top to bottom, each pixel 0xAARRGGBB with straight (not premultiplied)
// alpha. An Image keeps its size and its pixel buffer for as long as the control or icon that
// holds it lives, so a backend may keep a native object over those pixels keyed by the Image's
// address; the pixels themselves may change in place between paints (an animation's frame), so
// that object must draw the pixels as they are, never a copy taken earlier.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t pixel(int32_t x, int32_t y) const {
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

}  // namespace bs
