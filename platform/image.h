#pragma once

#include <cstdint>
#include <vector>

namespace bs {

// A decoded picture: rows top to bottom, each pixel 0xAARRGGBB with straight (not premultiplied)
// alpha. Backends may cache a native copy keyed by the Image's address: an Image never changes
// after decoding and lives as long as the control or icon that holds it.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t pixel(int32_t x, int32_t y) const {
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

// An animated picture: one image per frame and each frame's delay in hundredths of a second, as
// the file stores it (a stored 0 stays 0 here; the player decides what 0 means).
struct Animation {
    std::vector<Image> frames;
    std::vector<int32_t> delaysCs;
    int32_t loopCount = 0;  // 0: forever
};

}  // namespace bs
