/*
 * Decodes an ICO file into one image by checking the directory header and then walking every
 * directory entry. PNG-compressed entries are skipped, and locateBitmap finds the colour and mask
 * rows of each uncompressed 32-bit bitmap; the one with the most pixels is kept. Its bottom-up B,
 * G, R, A rows are turned into top-down pixels packed as A<<24 | R<<16 | G<<8 | B, and the one-bit
 * mask supplies the alpha when no alpha byte is set.
 */
#include "kit/icoDecoder.h"

#include <cstring>

#include "kit/littleEndian.h"

namespace bs {

namespace {

constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kDirectoryEntrySize = 16;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Where the colour and mask rows of one 32-bit image lie inside its entry's data. An icon bitmap
// is stored bottom-up with twice its height: the colour rows, then the one-bit mask rows.
struct IconBitmap {
    std::span<const uint8_t> colors;
    std::span<const uint8_t> mask;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t maskStride = 0;
};

// Accepts only one plane, 32 bits and no compression, with a positive width and an even positive
// height; the header's own size field says where it ends, so headers longer than 40 bytes are read
// past.
std::optional<IconBitmap> locateBitmap(std::span<const uint8_t> dib) {
    if (dib.size() < kInfoHeaderSize) return std::nullopt;
    const uint64_t headerSize = le32(dib, 0);
    const auto width = int32_t(le32(dib, 4));
    const auto doubledHeight = int32_t(le32(dib, 8));
    const uint32_t planes = le16(dib, 12);
    const uint32_t bitCount = le16(dib, 14);
    const uint32_t compression = le32(dib, 16);
    const uint64_t colorsUsed = le32(dib, 32);
    if (headerSize < kInfoHeaderSize || width <= 0 || doubledHeight <= 0 ||
        doubledHeight % 2 != 0 || planes != 1 || bitCount != 32 || compression != kBiRgb) {
        return std::nullopt;
    }
    IconBitmap bitmap;
    bitmap.width = uint32_t(width);
    bitmap.height = uint32_t(doubledHeight / 2);
    const uint64_t colorBytes = uint64_t(bitmap.width) * 4 * bitmap.height;
    // Each mask row is padded to whole 32-bit words: width 20 gives (20 + 31) / 32 * 4 = 4 bytes,
    // width 33 gives 8.
    bitmap.maskStride = (uint64_t(bitmap.width) + 31) / 32 * 4;
    const uint64_t maskBytes = bitmap.maskStride * bitmap.height;
    // A colour table of colorsUsed four-byte entries may sit between the header and the colour
    // rows, and is skipped.
    const uint64_t colorsAt = headerSize + colorsUsed * 4;
    // The subtractions run only after the comparisons before them have shown the earlier parts
    // fit, so they never wrap; the 64-bit sizes keep header values near 2^32 from overflowing.
    if (colorsAt > dib.size() || colorBytes > dib.size() - colorsAt ||
        maskBytes > dib.size() - colorsAt - colorBytes) {
        return std::nullopt;
    }
    bitmap.colors = dib.subspan(size_t(colorsAt), size_t(colorBytes));
    bitmap.mask = dib.subspan(size_t(colorsAt + colorBytes), size_t(maskBytes));
    return bitmap;
}

}  // namespace

std::optional<Image> decodeIco(std::span<const uint8_t> bytes) {
    // The reserved word must be 0 and the type 1.
    if (bytes.size() < kDirectoryHeaderSize || le16(bytes, 0) != 0 || le16(bytes, 2) != 1) {
        return std::nullopt;
    }
    const size_t count = le16(bytes, 4);
    if (count == 0 || kDirectoryHeaderSize + count * kDirectoryEntrySize > bytes.size()) {
        return std::nullopt;
    }

    std::optional<IconBitmap> best;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = kDirectoryHeaderSize + i * kDirectoryEntrySize;
        const uint64_t size = le32(bytes, entry + 8);
        const uint64_t offset = le32(bytes, entry + 12);
        // This check comes before the PNG test, so a PNG entry lying outside the data also rejects
        // the whole file.
        if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
        const auto data = bytes.subspan(size_t(offset), size_t(size));
        if (data.size() >= sizeof kPngSignature &&
            std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0) {
            continue;
        }
        // The directory's own size and depth fields are often 0 or wrong; the bitmap header is
        // what the image is.
        const auto bitmap = locateBitmap(data);
        // The strict comparison keeps the earlier entry when two have the same area.
        if (bitmap && (!best || uint64_t(bitmap->width) * bitmap->height >
                                    uint64_t(best->width) * best->height)) {
            best = bitmap;
        }
    }
    if (!best) return std::nullopt;

    Image image;
    image.width = int32_t(best->width);
    image.height = int32_t(best->height);
    image.pixels.resize(size_t(best->width) * best->height);
    bool anyAlpha = false;
    for (uint32_t y = 0; y < best->height; ++y) {
        // Row y of the image comes from stored row height - 1 - y; 32-bit rows need no padding, so
        // the stride is width * 4.
        const uint8_t* source =
            best->colors.data() + uint64_t(best->height - 1 - y) * best->width * 4;
        uint32_t* target = image.pixels.data() + uint64_t(y) * best->width;
        for (uint32_t x = 0; x < best->width; ++x, source += 4) {
            anyAlpha = anyAlpha || source[3] != 0;
            target[x] = uint32_t(source[3]) << 24 | uint32_t(source[2]) << 16 |
                        uint32_t(source[1]) << 8 | source[0];
        }
    }
    // Icons from before alpha channels leave the fourth byte 0 and mark transparency in the mask
    // (a set bit is a transparent pixel).
    if (!anyAlpha) {
        for (uint32_t y = 0; y < best->height; ++y) {
            const uint8_t* maskRow = best->mask.data() + (best->height - 1 - y) * best->maskStride;
            uint32_t* target = image.pixels.data() + uint64_t(y) * best->width;
            for (uint32_t x = 0; x < best->width; ++x) {
                // Mask bits run from the high bit down: x = 10 reads byte 1, bit 7 - 2 = 5.
                const bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
                // The colour is kept and the alpha becomes 0 or 255.
                target[x] = (target[x] & 0x00FFFFFF) | (transparent ? 0u : 0xFF000000u);
            }
        }
    }
    return image;
}

}  // namespace bs
