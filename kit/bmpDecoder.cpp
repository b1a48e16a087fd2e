/*
 * Decodes a bitmap file into packed 32-bit pixels. It checks the file and info headers and accepts
 * bit fields only in the 8-bit-per-channel layout. It then checks that every row lies inside the
 * data and copies the rows top to bottom. Each BGR or BGRA pixel becomes alpha, red, green and
 * blue, from the high byte to the low.
 */
#include "kit/bmpDecoder.h"

#include <algorithm>

#include "kit/littleEndian.h"

namespace bs {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kRedMask = 0x00FF0000;
constexpr uint32_t kGreenMask = 0x0000FF00;
constexpr uint32_t kBlueMask = 0x000000FF;
constexpr uint32_t kAlphaMask = 0xFF000000;

}  // namespace

std::optional<Image> decodeBmp(std::span<const uint8_t> bytes) {
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    // The size check above puts every one of these fixed-offset reads inside the data.
    const uint64_t pixelOffset = le32(bytes, 10);
    const uint64_t headerSize = le32(bytes, 14);
    const auto width = int32_t(le32(bytes, 18));
    const auto height = int32_t(le32(bytes, 22));
    const uint32_t planes = le16(bytes, 26);
    const uint32_t bitCount = le16(bytes, 28);
    const uint32_t compression = le32(bytes, 30);
    if (headerSize < kInfoHeaderSize || kFileHeaderSize + headerSize > bytes.size()) {
        return std::nullopt;
    }
    if (width <= 0 || height == 0 || planes != 1 || (bitCount != 24 && bitCount != 32)) {
        return std::nullopt;
    }

    // The masks take the 12 bytes after the basic header: inside the larger headers, or right
    // after the basic one. A header too short to hold them ends inside them, so the headers end
    // after the masks either way.
    uint64_t headersEnd = kFileHeaderSize + headerSize;
    bool hasAlpha = bitCount == 32;
    if (compression == kBiBitfields) {
        const size_t masks = kFileHeaderSize + kInfoHeaderSize;
        headersEnd = std::max<uint64_t>(headersEnd, masks + 12);
        if (bitCount != 32 || headersEnd > bytes.size()) return std::nullopt;
        if (le32(bytes, masks) != kRedMask || le32(bytes, masks + 4) != kGreenMask ||
            le32(bytes, masks + 8) != kBlueMask) {
            return std::nullopt;
        }
        // Only a header of 56 bytes or more holds an alpha mask, so a 40-byte header followed by
        // masks counts as having no alpha.
        const uint32_t alphaMask = headerSize >= 56 ? le32(bytes, masks + 12) : 0;
        if (alphaMask != 0 && alphaMask != kAlphaMask) return std::nullopt;
        hasAlpha = alphaMask == kAlphaMask;
    } else if (compression != kBiRgb) {
        return std::nullopt;
    }

    const bool bottomUp = height > 0;
    const uint64_t rows = bottomUp ? uint64_t(height) : uint64_t(-int64_t(height));
    const uint64_t bytesPerPixel = bitCount / 8;
    // Rows are padded to 4 bytes: a 3-pixel 24-bit row takes (72 + 31) / 32 * 4 = 12 bytes, 9 of
    // them pixels.
    const uint64_t stride = (uint64_t(width) * bitCount + 31) / 32 * 4;
    // The offset is checked before the subtraction so that it cannot wrap, and rows is bounded by
    // the data size before the product.
    if (pixelOffset < headersEnd || pixelOffset > bytes.size() || rows > bytes.size() ||
        stride * rows > bytes.size() - pixelOffset) {
        return std::nullopt;
    }

    Image image;
    image.width = width;
    image.height = int32_t(rows);
    image.pixels.resize(size_t(width) * size_t(rows));
    for (uint64_t y = 0; y < rows; ++y) {
        // A positive height stores the bottom row first, so output row 0 reads the last stored
        // row.
        const uint64_t sourceRow = bottomUp ? rows - 1 - y : y;
        const uint8_t* source = bytes.data() + pixelOffset + sourceRow * stride;
        uint32_t* target = image.pixels.data() + y * uint64_t(width);
        for (int32_t x = 0; x < width; ++x, source += bytesPerPixel) {
            const uint32_t alpha = hasAlpha ? source[3] : 0xFF;
            target[x] =
                alpha << 24 | uint32_t(source[2]) << 16 | uint32_t(source[1]) << 8 | source[0];
        }
    }
    return image;
}

}  // namespace bs
