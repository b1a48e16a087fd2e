// The BMP decoder, on any bytes: a picture it gives has the size it claims; a 24-bit one is
// opaque; and bytes after the pixels change nothing, so what it decodes came from inside the data.
#include <cstdint>
#include <span>
#include <vector>

#include "kit/bmpDecoder.h"
#include "kit/littleEndian.h"
#include "tests/fuzz/fuzzCheck.h"

using bs::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const auto image = bs::decodeBmp(bytes);
    if (!image) return 0;
    require(image->width > 0 && image->height > 0 &&
                image->pixels.size() == size_t(image->width) * size_t(image->height),
            "a picture has the size it claims");
    if (bs::le16(bytes, 28) == 24) {
        for (uint32_t pixel : image->pixels) require(pixel >> 24 == 0xFF, "24 bits are opaque");
    }
    std::vector<uint8_t> longer(bytes.begin(), bytes.end());
    longer.resize(size + 64, 0xA5);
    const auto again = bs::decodeBmp(longer);
    require(again && again->width == image->width && again->height == image->height &&
                again->pixels == image->pixels,
            "bytes after the pixels change nothing");
    return 0;
}
