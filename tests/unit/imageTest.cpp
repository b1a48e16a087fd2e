/*
 * Checks that an image counts as valid only with positive width and height and at least width
 * times height pixels; spare pixels are allowed.
 */
#include <gtest/gtest.h>

#include "platform/image.h"

namespace bs {
namespace {

TEST(Image, IsValidOnlyWithAPixelForEveryPlace) {
    struct Case {
        int32_t width;
        int32_t height;
        size_t pixels;
        bool valid;
    };
    // A 2x3 image passes with seven pixels, but -2 by -3 fails although its product is 6.
    const Case cases[] = {
        {2, 3, 6, true},  {2, 3, 7, true},    {2, 3, 5, false}, {0, 3, 0, false},
        {2, 0, 0, false}, {-2, -3, 6, false}, {1, 1, 0, false},
    };
    for (const Case& c : cases) {
        Image image{c.width, c.height, std::vector<uint32_t>(c.pixels)};
        EXPECT_EQ(image.isValid(), c.valid) << c.width << "x" << c.height << ", " << c.pixels;
    }
}

}  // namespace
}  // namespace bs
