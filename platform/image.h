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

    // A size of at least one pixel each way, and a pixel in the buffer for every place: only such
    // an image is drawn or made into an icon; a backend ignores any other.
    bool isValid() const {
        return width > 0 && height > 0 && pixels.size() >= size_t(width) * size_t(height);
    }
    uint32_t pixel(int32_t x, int32_t y) const {
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

}  // namespace bs
