/*
 * Builds GIF, BMP and ICO files byte by byte with small writers and checks decodeGif, decodeBmp
 * and decodeIco against them, along with one GifPlayer case. A GifFile goes through encodeGif,
 * which runs each frame's indices through lzwEncode and BitWriter and stores them in
 * length-prefixed sub-blocks. encodeBmp and encodeIco write little-endian headers with put16 and
 * put32. Decoded pixels are compared as ARGB words, where kNone stands for a pixel left
 * transparent. The tests cover round trips, frame composition by disposal, refusal of malformed or
 * cut-short files, and survival of random damage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/bmpDecoder.h"
#include "kit/gifDecoder.h"
#include "kit/icoDecoder.h"

namespace bs {
namespace {

using Bytes = std::vector<uint8_t>;

// ARGB with alpha in the top byte; every named colour is fully opaque.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
// All zero, which is what a decoded pixel holds where nothing was drawn or it was cleared.
constexpr uint32_t kNone = 0;

// Little-endian, low byte first, so put32 of 0x12345678 writes 78 56 34 12.
void put16(Bytes& bytes, uint32_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}
void put32(Bytes& bytes, uint32_t value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}
// Writes the characters only, with no terminator.
void putText(Bytes& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A tiny GIF writer, enough to make fixtures of every shape the decoder has to handle.

class BitWriter {
public:
    // Appends the low `size` bits of code after the pending bits, least significant first, and
    // moves out each whole byte. For example, put(4, 3) then put(1, 3) leaves 6 pending bits with
    // value 12 and writes no byte yet. code must fit in size bits, because any higher bits are
    // ORed into the positions of the codes that follow.
    void put(int code, int size) {
        m_bits |= uint64_t(code) << m_count;
        m_count += size;
        while (m_count >= 8) {
            m_bytes.push_back(uint8_t(m_bits));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // Writes the last partial byte with its unused high bits as zero; when no bits are pending,
    // nothing is added.
    Bytes finish() {
        if (m_count > 0) m_bytes.push_back(uint8_t(m_bits));
        return m_bytes;
    }

private:
    Bytes m_bytes;
    // Bits not yet written out. m_count stays below 8 between calls, so a 12-bit code still fits
    // in 64 bits.
    uint64_t m_bits = 0;
    int m_count = 0;
};

// clearWhenFull false keeps using the full table (a "deferred clear"), as some encoders do.
Bytes lzwEncode(const std::vector<uint8_t>& indices, int minCodeSize, bool clearWhenFull) {
    // With minCodeSize 2, the clear code is 4, the end code is 5, the first free entry is 6 and
    // codes start at 3 bits, which matches the hand-written streams in ShortAndBrokenLzwStreams.
    const int clearCode = 1 << minCodeSize;
    BitWriter out;
    int codeSize = minCodeSize + 1;
    int next = clearCode + 2;
    // Maps a prefix code and the index that extends it to the entry's code.
    std::map<std::pair<int, int>, int> table;
    // The stream opens with a clear code.
    out.put(clearCode, codeSize);
    // The decoder learns an entry one code later than the encoder makes it, so the code size
    // grows when the entry about to be made is the first that needs the wider size.
    const auto emit = [&](int code) {
        out.put(code, codeSize);
        // With minCodeSize 2, the code emitted while next is 8 is still written in 3 bits, and
        // every code after it in 4. Growth stops at 12 bits.
        if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    };
    // -1 means no string has started; the first index becomes the prefix without emitting
    // anything.
    int prefix = -1;
    for (uint8_t index : indices) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        // Keeps extending the current string while the table already holds it.
        const auto found = table.find({prefix, index});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        // Emits the longest known string, then records it extended by this index, as long as the
        // 12-bit table has room below 4096.
        emit(prefix);
        if (next < 4096) {
            table[{prefix, index}] = next++;
        } else if (clearWhenFull) {
            out.put(clearCode, codeSize);
            codeSize = minCodeSize + 1;
            next = clearCode + 2;
            table.clear();
        }
        prefix = index;
    }
    // Flushes the pending string. Empty indices produce only a clear code and an end code.
    if (prefix >= 0) emit(prefix);
    // The end-of-information code closes the stream.
    out.put(clearCode + 1, codeSize);
    return out.finish();
}

// One image block. control false leaves out the graphic control extension, so delayCs, disposal
// and transparent are not written. transparent -1 sets no transparent index. lzw replaces the
// encoded indices, which lets tests feed hand-made streams.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices{};  // rows top to bottom
    bool control = true;
    int delayCs = 0;
    int disposal = 0;
    int transparent = -1;
    bool interlaced = false;
    std::vector<uint32_t> localColors{};
    bool clearWhenFull = true;
    int minCodeSize = 2;
    std::optional<Bytes> lzw{};  // raw stream in place of the encoded indices
};

// Field order matters for the brace initialisers in the tests: width, height, global colours, loop
// count, frames. An empty loopCount writes no loop block, and trailer false leaves the closing
// byte out.
struct GifFile {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> globalColors{};
    std::optional<int> loopCount{};
    std::vector<GifFrame> frames{};
    bool trailer = true;
};

// Returns the smallest value with 2 << bits ≥ count, which is the 3-bit size field of a GIF colour
// table. Counts of 0, 1 and 2 give 0, 3 gives 1 (a table of 4), and 200 gives 7 (a table of 256).
int tableBits(size_t count) {
    int bits = 0;
    while ((size_t(2) << bits) < count) ++bits;
    return bits;
}

// Pads the table to its power-of-two size with black and writes red, green and blue, dropping
// alpha.
void putColorTable(Bytes& bytes, const std::vector<uint32_t>& colors) {
    const size_t size = size_t(2) << tableBits(colors.size());
    for (size_t i = 0; i < size; ++i) {
        const uint32_t color = i < colors.size() ? colors[i] : 0;
        bytes.push_back(uint8_t(color >> 16));
        bytes.push_back(uint8_t(color >> 8));
        bytes.push_back(uint8_t(color));
    }
}

// Splits the data into blocks of at most 255 bytes, each led by its length, and ends with a zero
// block; 300 bytes become a block of 255, a block of 45 and a 0.
void putSubBlocks(Bytes& bytes, const Bytes& data) {
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t length = std::min<size_t>(255, data.size() - at);
        bytes.push_back(uint8_t(length));
        bytes.insert(bytes.end(), data.begin() + long(at), data.begin() + long(at + length));
    }
    bytes.push_back(0);
}

// Stores the rows in four passes: every eighth row from 0, every eighth from 4, every fourth from
// 2, then the odd rows. For height 5 the order is 0, 4, 2, 1, 3.
std::vector<uint8_t> interlace(const std::vector<uint8_t>& indices, int width, int height) {
    std::vector<uint8_t> stored;
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int row = start; row < height; row += step) {
            stored.insert(stored.end(), indices.begin() + long(row) * width,
                          indices.begin() + long(row + 1) * width);
        }
    }
    return stored;
}

Bytes encodeGif(const GifFile& file) {
    Bytes bytes;
    putText(bytes, "GIF89a");
    put16(bytes, uint32_t(file.width));
    put16(bytes, uint32_t(file.height));
    const bool global = !file.globalColors.empty();
    // 0xF0 marks a global table and sets the colour resolution bits; the low three bits give the
    // table size from tableBits.
    bytes.push_back(global ? uint8_t(0xF0 | tableBits(file.globalColors.size())) : 0);
    bytes.push_back(0);
    bytes.push_back(0);
    if (global) putColorTable(bytes, file.globalColors);
    // A NETSCAPE2.0 application extension: a sub-block of 3 bytes holding 1 and the 16-bit loop
    // count, then the terminator.
    if (file.loopCount) {
        bytes.insert(bytes.end(), {0x21, 0xFF, 0x0B});
        putText(bytes, "NETSCAPE2.0");
        bytes.insert(bytes.end(), {0x03, 0x01});
        put16(bytes, uint32_t(*file.loopCount));
        bytes.push_back(0);
    }
    for (const auto& frame : file.frames) {
        if (frame.control) {
            // Graphic control extension: disposal in bits 2 to 4 and the transparency flag in bit
            // 0, then the delay in centiseconds, the transparent index and the terminator.
            bytes.insert(bytes.end(), {0x21, 0xF9, 0x04});
            bytes.push_back(uint8_t(frame.disposal << 2 | (frame.transparent >= 0 ? 1 : 0)));
            put16(bytes, uint32_t(frame.delayCs));
            bytes.push_back(uint8_t(frame.transparent >= 0 ? frame.transparent : 0));
            bytes.push_back(0);
        }
        bytes.push_back(0x2C);
        put16(bytes, uint32_t(frame.left));
        put16(bytes, uint32_t(frame.top));
        put16(bytes, uint32_t(frame.width));
        put16(bytes, uint32_t(frame.height));
        const bool local = !frame.localColors.empty();
        // 0x80 marks a local table with its size in the low bits, and 0x40 marks interlacing.
        bytes.push_back(uint8_t((local ? 0x80 | tableBits(frame.localColors.size()) : 0) |
                                (frame.interlaced ? 0x40 : 0)));
        if (local) putColorTable(bytes, frame.localColors);
        bytes.push_back(uint8_t(frame.minCodeSize));
        // Interlacing is applied before encoding, so the decoder must put the rows back into the
        // top-to-bottom order that paint expects.
        const auto stored =
            frame.interlaced ? interlace(frame.indices, frame.width, frame.height) : frame.indices;
        putSubBlocks(bytes, frame.lzw ? *frame.lzw
                                      : lzwEncode(stored, frame.minCodeSize, frame.clearWhenFull));
    }
    if (file.trailer) bytes.push_back(0x3B);
    return bytes;
}

// Maps indices through colours into the pixels a decode must give; every index must be below
// colors.size().
std::vector<uint32_t> paint(const std::vector<uint8_t>& indices,
                            const std::vector<uint32_t>& colors) {
    std::vector<uint32_t> pixels{};
    for (uint8_t index : indices) pixels.push_back(colors[index]);
    return pixels;
}

// A pattern that fills the LZW table several times over: mostly noise, with runs.
std::vector<uint8_t> noise(size_t count, uint8_t colors, uint32_t seed) {
    // The generator is deterministic, so each seed always gives the same picture. About one index
    // in seven is 1, and the rest are spread over all the colours.
    std::vector<uint8_t> indices{};
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        indices.push_back((seed >> 16) % 7 == 0 ? uint8_t(1) : uint8_t((seed >> 20) % colors));
    }
    return indices;
}

// The 10 × 10 example picture that GIF tutorials take apart byte by byte, written by another
// encoder than the one above.
const Bytes kTutorialGif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x0A, 0x00, 0x0A, 0x00, 0x91, 0x00,
                            0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00,
                            0x00, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
                            0x00, 0x00, 0x0A, 0x00, 0x0A, 0x00, 0x00, 0x02, 0x16, 0x8C, 0x2D, 0x99,
                            0x87, 0x2A, 0x1C, 0xDC, 0x33, 0xA0, 0x02, 0x75, 0xEC, 0x95, 0xFA, 0xA8,
                            0xDE, 0x60, 0x8C, 0x04, 0x91, 0x4C, 0x01, 0x00, 0x3B};

TEST(GifDecoder, DecodesAnotherEncodersPicture) {
    const char* rows[] = {"1111122222", "1111122222", "1111122222", "1110000222", "1110000222",
                          "2220000111", "2220000111", "2222211111", "2222211111", "2222211111"};
    const uint32_t colors[] = {kWhite, kRed, kBlue};
    const auto gif = decodeGif(kTutorialGif);
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames.size(), 1u);
    const Image& image = gif->frames[0];
    ASSERT_EQ(image.width, 10);
    ASSERT_EQ(image.height, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(image.pixel(x, y), colors[rows[y][x] - '0']) << x << "," << y;
    }
    EXPECT_EQ(gif->delaysCs, std::vector<int32_t>{0});
    EXPECT_EQ(gif->loopCount, 1);
}

TEST(GifDecoder, RoundTripsThroughTheLzwCodeSizesAndAFullTable) {
    struct Case {
        int width;
        int height;
        uint8_t colors;
        int minCodeSize;
        bool clearWhenFull;
        bool interlaced;
    };
    // The cases cover minimum code sizes 2, 3, 4 and 8, both ways of handling a full table,
    // interlaced frames as small as 5 × 1, and a single pixel.
    const Case cases[] = {
        {1, 1, 2, 2, true, false},     {7, 5, 4, 2, true, false},
        {64, 64, 16, 4, true, false},  {64, 64, 16, 4, false, false},
        {90, 70, 200, 8, true, false}, {90, 70, 200, 8, false, false},
        {33, 19, 4, 2, true, true},    {5, 1, 2, 2, true, true},
        {3, 17, 8, 3, true, true},     {120, 120, 3, 2, true, false},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> colors;
        // The colour table keeps only red, green and blue, so the expected colours carry full
        // alpha to match what decodes. i × 0x010203 stays distinct for all 200 colours.
        for (int i = 0; i < c.colors; ++i) colors.push_back(0xFF000000u | uint32_t(i * 0x010203));
        GifFrame frame;
        frame.width = c.width;
        frame.height = c.height;
        // Seeding with the width gives each case its own pattern.
        frame.indices = noise(size_t(c.width) * size_t(c.height), c.colors, uint32_t(c.width));
        frame.minCodeSize = c.minCodeSize;
        frame.clearWhenFull = c.clearWhenFull;
        frame.interlaced = c.interlaced;
        const auto gif = decodeGif(encodeGif({c.width, c.height, colors, {}, {frame}}));
        ASSERT_TRUE(gif) << c.width << "x" << c.height;
        ASSERT_EQ(gif->frames.size(), 1u);
        EXPECT_EQ(gif->frames[0].pixels, paint(frame.indices, colors))
            << c.width << "x" << c.height;
    }
}

TEST(GifDecoder, ALocalColourTableTakesThePlaceOfTheGlobalOne) {
    // The first frame has no local table and reads red and green from the global one; the second
    // reads the same indices from its own table.
    GifFrame first{.width = 2, .height = 1, .indices = {0, 1}};
    GifFrame second{.width = 2, .height = 1, .indices = {0, 1}, .localColors = {kBlue, kWhite}};
    const auto gif = decodeGif(encodeGif({2, 1, {kRed, kGreen}, {}, {first, second}}));
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames.size(), 2u);
    EXPECT_EQ(gif->frames[0].pixels, (std::vector<uint32_t>{kRed, kGreen}));
    EXPECT_EQ(gif->frames[1].pixels, (std::vector<uint32_t>{kBlue, kWhite}));

    // With neither a global nor a local table, the file is refused.
    GifFrame withoutColors{.width = 1, .height = 1, .indices = {0}};
    EXPECT_FALSE(decodeGif(encodeGif({1, 1, {}, {}, {withoutColors}})));
}

TEST(GifDecoder, ComposesFramesByTheirDisposal) {
    const std::vector<uint32_t> colors = {kRed, kBlue, kGreen, kWhite};
    const GifFrame background{.width = 4,
                              .height = 4,
                              .indices = std::vector<uint8_t>(16, 0),
                              .delayCs = 10,
                              .disposal = 1};
    const GifFrame cleared{.left = 1,
                           .top = 1,
                           .width = 2,
                           .height = 2,
                           .indices = {1, 1, 1, 1},
                           .delayCs = 0,
                           .disposal = 2};
    const GifFrame restored{.width = 1, .height = 1, .indices = {2}, .delayCs = 7, .disposal = 3};
    // Transparent pixels let what is below show through; index 3 (white) is transparent here.
    const GifFrame kept{.left = 1,
                        .top = 3,
                        .width = 3,
                        .height = 1,
                        .indices = {3, 1, 3},
                        .delayCs = 65535,
                        .disposal = 0,
                        .transparent = 3};
    // Traced frame by frame: the background keeps red everywhere. The second frame draws blue at
    // (1,1) to (2,2), and its disposal 2 clears that square to kNone rather than to red. The third
    // draws green at (0,0), and disposal 3 returns to the canvas before it, which is the cleared
    // one. The fourth draws on row 3 only at x = 2, because index 3 is transparent.
    const auto gif = decodeGif(encodeGif({4, 4, colors, 0, {background, cleared, restored, kept}}));
    ASSERT_TRUE(gif);
    const uint32_t R = kRed, B = kBlue, G = kGreen, _ = kNone;
    const std::vector<std::vector<uint32_t>> expected = {
        {R, R, R, R, /**/ R, R, R, R, /**/ R, R, R, R, /**/ R, R, R, R},
        {R, R, R, R, /**/ R, B, B, R, /**/ R, B, B, R, /**/ R, R, R, R},
        {G, R, R, R, /**/ R, _, _, R, /**/ R, _, _, R, /**/ R, R, R, R},
        {R, R, R, R, /**/ R, _, _, R, /**/ R, _, _, R, /**/ R, R, B, R},
    };
    ASSERT_EQ(gif->frames.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gif->frames[i].width, 4);
        EXPECT_EQ(gif->frames[i].height, 4);
        EXPECT_EQ(gif->frames[i].pixels, expected[i]) << "frame " << i;
    }
    // Delays come back as written, including 0 and 65535.
    EXPECT_EQ(gif->delaysCs, (std::vector<int32_t>{10, 0, 7, 65535}));
    EXPECT_EQ(gif->loopCount, 0);
}

TEST(GifDecoder, FirstFrameTransparencyAndClipping) {
    // A frame that reaches past the logical screen is cut at its edge; what is not drawn stays
    // transparent, and so does a restore to the state before the very first frame.
    const GifFrame overhanging{.left = 1,
                               .top = 1,
                               .width = 3,
                               .height = 2,
                               .indices = {2, 1, 0, 2, 1, 0},
                               .disposal = 3,
                               .transparent = 2};
    const GifFrame small{.width = 1, .height = 1, .indices = {1}};
    // Only (1,1) and (2,1) of the first frame fall on the 3 × 2 screen. Index 2 there is
    // transparent, so only (2,1) turns blue. Disposal 3 then returns to the all-transparent canvas
    // before the second frame draws its blue pixel at (0,0).
    const auto gif = decodeGif(encodeGif({3, 2, {kRed, kBlue, kGreen}, {}, {overhanging, small}}));
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames.size(), 2u);
    EXPECT_EQ(gif->frames[0].pixels,
              (std::vector<uint32_t>{kNone, kNone, kNone, kNone, kNone, kBlue}));
    EXPECT_EQ(gif->frames[1].pixels,
              (std::vector<uint32_t>{kBlue, kNone, kNone, kNone, kNone, kNone}));
}

TEST(GifDecoder, LoopCountAndDelays) {
    const GifFrame frame{.width = 1, .height = 1, .indices = {0}, .delayCs = 25};
    const GifFrame bare{.width = 1, .height = 1, .indices = {0}, .control = false};
    // No loop block gives a loop count of 1; written counts of 0 and 3 come back as they are. The
    // frame without a control extension gets a delay of 0 rather than its neighbours' 25.
    for (const auto& [loop, expected] : {std::pair{std::optional<int>{}, 1}, {0, 0}, {3, 3}}) {
        const auto gif = decodeGif(encodeGif({1, 1, {kRed, kBlue}, loop, {frame, bare, frame}}));
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->loopCount, expected);
        EXPECT_EQ(gif->delaysCs, (std::vector<int32_t>{25, 0, 25}));
    }
}

TEST(GifDecoder, ShortAndBrokenLzwStreams) {
    GifFrame frame{.width = 2, .height = 2, .indices = {}};
    const std::vector<uint32_t> colors = {kRed, kBlue};

    // The stream ends after two pixels: the rest of the frame is not drawn.
    BitWriter shortStream;
    // The codes are clear, 1, 1, end: two blue pixels, after which the stream ends, so the last
    // two pixels stay kNone.
    shortStream.put(4, 3);
    shortStream.put(1, 3);
    shortStream.put(1, 3);
    shortStream.put(5, 3);
    frame.lzw = shortStream.finish();
    auto gif = decodeGif(encodeGif({2, 2, colors, {}, {frame}}));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->frames[0].pixels, (std::vector<uint32_t>{kBlue, kBlue, kNone, kNone}));

    // Without a clear code in front the table starts out empty all the same.
    BitWriter noClear;
    // Code 0 draws red. 6 is the entry being defined at that moment, so it stands for 0 followed
    // by 0 and draws two more reds before the end code.
    for (int code : {0, 6, 5}) noClear.put(code, 3);
    frame.lzw = noClear.finish();
    gif = decodeGif(encodeGif({2, 2, colors, {}, {frame}}));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->frames[0].pixels, (std::vector<uint32_t>{kRed, kRed, kRed, kNone}));

    // A code beyond the next free entry, and a table code right after a clear, are broken.
    for (const auto& codes : {std::vector<int>{4, 0, 7}, std::vector<int>{4, 6}}) {
        BitWriter broken;
        for (int code : codes) broken.put(code, 3);
        frame.lzw = broken.finish();
        EXPECT_FALSE(decodeGif(encodeGif({2, 2, colors, {}, {frame}})));
    }
    // Goes back to encoding real indices, so only the minimum code size is wrong. The round-trip
    // cases accepted 2, 3, 4 and 8.
    frame.lzw.reset();
    frame.indices = {0, 1, 1, 0};
    for (int minCodeSize : {0, 1, 9, 12}) {
        frame.minCodeSize = minCodeSize;
        EXPECT_FALSE(decodeGif(encodeGif({2, 2, colors, {}, {frame}}))) << minCodeSize;
    }
}

TEST(GifDecoder, RefusesWhatIsNoGif) {
    const GifFrame frame{.width = 1, .height = 1, .indices = {0}};
    const Bytes good = encodeGif({1, 1, {kRed, kBlue}, {}, {frame}});
    ASSERT_TRUE(decodeGif(good));

    const auto changed = [&](size_t at, uint8_t value) {
        Bytes bytes = good;
        bytes[at] = value;
        return bytes;
    };
    EXPECT_FALSE(decodeGif(Bytes{}));
    // Byte 4 turns the signature into GIF88a, and byte 6 is the low byte of the screen width,
    // which is 1 here.
    EXPECT_FALSE(decodeGif(changed(4, '8')));                           // GIF88a
    EXPECT_FALSE(decodeGif(changed(6, 0)));                             // logical screen 0 wide
    EXPECT_FALSE(decodeGif(encodeGif({1, 1, {kRed, kBlue}, {}, {}})));  // no frame
    Bytes unknownBlock = good;
    // The trailer byte is replaced by an unknown block introducer.
    unknownBlock.back() = 0x42;
    EXPECT_FALSE(decodeGif(unknownBlock));
    // A file that stops between blocks, without its trailer, keeps its frames.
    Bytes noTrailer = good;
    noTrailer.pop_back();
    // Dropping the trailer cuts the file between blocks, which is accepted.
    EXPECT_TRUE(decodeGif(noTrailer));
}

TEST(GifDecoder, RefusesPicturesTooLargeToHold) {
    // Neither finishes by filling gigabytes: a huge logical screen, and a huge frame on a small
    // one.
    const GifFrame frame{.width = 1, .height = 1, .indices = {0}};
    EXPECT_FALSE(decodeGif(encodeGif({65535, 65535, {kRed, kBlue}, {}, {frame}})));
    GifFrame huge{.width = 65535, .height = 65535, .indices = {}};
    // The stream is a single byte, holding no more than a clear code.
    huge.lzw = Bytes{0x04};
    EXPECT_FALSE(decodeGif(encodeGif({2, 2, {kRed, kBlue}, {}, {huge}})));
}

TEST(GifPlayer, RefusesWhatTheDecoderRefusesForItsComposedPixels) {
    // A 2 kB file of a hundred frames, single pixels on a canvas just under the limit, each
    // restoring the canvas as it was: composing them works through the whole canvas for every
    // frame, so the second frame is already too many.
    const GifFrame dot{.width = 1, .height = 1, .indices = {0}, .disposal = 3};
    // The canvas is 65535 × 512 pixels and holds 100 one-pixel frames, each with disposal 3.
    const Bytes bytes = encodeGif({65535, 512, {kRed, kBlue}, {}, std::vector<GifFrame>(100, dot)});
    EXPECT_FALSE(decodeGif(bytes));
    EXPECT_EQ(GifPlayer::open(bytes), nullptr);
}

// Three frames on a 6 × 5 screen with a loop count of 0. Together they use disposals 1, 2 and 3, a
// transparent index, an interlaced frame and a local colour table.
Bytes animatedFixture() {
    const std::vector<uint32_t> colors = {kRed, kBlue, kGreen, kWhite};
    GifFrame first{
        .width = 6, .height = 5, .indices = noise(30, 4, 1), .delayCs = 5, .disposal = 1};
    GifFrame second{.left = 1,
                    .top = 1,
                    .width = 4,
                    .height = 3,
                    .indices = noise(12, 4, 2),
                    .disposal = 2,
                    .transparent = 1,
                    .interlaced = true,
                    .localColors = {kBlack, kGreen}};
    GifFrame third{
        .left = 2, .top = 0, .width = 3, .height = 5, .indices = noise(15, 4, 3), .disposal = 3};
    return encodeGif({6, 5, colors, 0, {first, second, third}});
}

TEST(GifDecoder, EveryPrefixDecodesToLeadingFramesOrNothing) {
    const Bytes whole = animatedFixture();
    const auto full = decodeGif(whole);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->frames.size(), 3u);
    // Each shorter length must be refused or decode to leading frames with exactly the pixels of
    // the full decode; cuts between blocks give fewer frames.
    for (size_t length = 0; length < whole.size(); ++length) {
        const auto part = decodeGif(std::span(whole).first(length));
        if (!part) continue;
        ASSERT_LE(part->frames.size(), full->frames.size()) << length;
        for (size_t i = 0; i < part->frames.size(); ++i) {
            EXPECT_EQ(part->frames[i].pixels, full->frames[i].pixels) << length;
        }
    }
}

// A small BMP writer.

struct BmpSpec {
    int32_t width = 0;
    // The larger header sizes are 108 and 124. Masks follow the basic 40 bytes inside those
    // headers, and after them when the header is only 40 bytes.
    int32_t height = 0;  // negative: top-down rows
    int bitCount = 24;
    uint32_t headerSize = 40;
    uint32_t compression = 0;
    std::vector<uint32_t> masks{};   // inside the larger headers, after the basic one
    std::vector<uint32_t> pixels{};  // ARGB, top to bottom
};

Bytes encodeBmp(const BmpSpec& spec) {
    const uint32_t rows = uint32_t(spec.height < 0 ? -spec.height : spec.height);
    // Rows are padded to whole 32-bit words. Three 24-bit pixels take 9 bytes padded to 12, and
    // one takes 4.
    const uint32_t stride = (uint32_t(spec.width) * uint32_t(spec.bitCount) + 31) / 32 * 4;
    // Only with the basic header do the masks add to the offset. In a larger header they sit in
    // space the header already covers.
    const uint32_t maskBytes = spec.headerSize == 40 ? uint32_t(spec.masks.size() * 4) : 0;
    const uint32_t offset = 14 + spec.headerSize + maskBytes;
    Bytes bytes;
    putText(bytes, "BM");
    // The total file size, then a reserved word, then the offset of the pixels.
    put32(bytes, offset + stride * rows);
    put32(bytes, 0);
    put32(bytes, offset);
    put32(bytes, spec.headerSize);
    put32(bytes, uint32_t(spec.width));
    put32(bytes, uint32_t(spec.height));
    put16(bytes, 1);
    put16(bytes, uint32_t(spec.bitCount));
    put32(bytes, spec.compression);
    put32(bytes, stride * rows);
    // Two resolution fields, then two palette counts of 0.
    for (int i = 0; i < 4; ++i) put32(bytes, i < 2 ? 2835 : 0);
    for (uint32_t mask : spec.masks) put32(bytes, mask);
    // Fills the rest of a larger header with zeros; with the basic header the size is already the
    // offset.
    bytes.resize(offset, 0);
    for (uint32_t r = 0; r < rows; ++r) {
        // A positive height stores the bottom row first: with 2 rows, the first row written is y =
        // 1.
        const uint32_t y = spec.height > 0 ? rows - 1 - r : r;
        const size_t rowStart = bytes.size();
        for (int32_t x = 0; x < spec.width; ++x) {
            const uint32_t pixel = spec.pixels[y * uint32_t(spec.width) + uint32_t(x)];
            // Blue, green, red; 32-bit pixels add their alpha, and 24-bit pixels drop it.
            bytes.insert(bytes.end(), {uint8_t(pixel), uint8_t(pixel >> 8), uint8_t(pixel >> 16)});
            if (spec.bitCount == 32) bytes.push_back(uint8_t(pixel >> 24));
        }
        // Padding of 0xAB, which would show up in the pixels if the decoder read it as colour.
        bytes.resize(rowStart + stride, 0xAB);  // padding the decoder must skip
    }
    return bytes;
}

// The alphas differ and include 0x00 and 0x7F, so a kept alpha can be told apart from one forced
// opaque.
const std::vector<uint32_t> kSixPixels = {0x80102030, 0x00405060, 0xFF708090,
                                          0x11A0B0C0, 0xFFD0E0F0, 0x7F010203};

// What the decoder must give when a file has no usable alpha.
std::vector<uint32_t> opaque(std::vector<uint32_t> pixels) {
    for (auto& pixel : pixels) pixel |= 0xFF000000;
    return pixels;
}

TEST(BmpDecoder, DecodesRowsInEitherOrder) {
    const std::vector<uint32_t> opaqueSix = opaque(kSixPixels);
    struct Case {
        BmpSpec spec;
        std::vector<uint32_t> expected;
    };
    // Plain 32-bit pixels keep their alpha, and so do bit fields with a full alpha mask. An alpha
    // mask of 0, three masks after the basic header, and any 24-bit file all decode opaque.
    const Case cases[] = {
        {{.width = 3, .height = 2, .bitCount = 24, .pixels = kSixPixels}, opaqueSix},
        {{.width = 3, .height = -2, .bitCount = 24, .pixels = kSixPixels}, opaqueSix},
        {{.width = 1, .height = 6, .bitCount = 24, .pixels = kSixPixels}, opaqueSix},
        {{.width = 3, .height = 2, .bitCount = 32, .pixels = kSixPixels}, kSixPixels},
        {{.width = 2, .height = -3, .bitCount = 32, .pixels = kSixPixels}, kSixPixels},
        // Larger headers, with the fourth byte named alpha or left unnamed by the bit fields.
        {{.width = 3, .height = 2, .bitCount = 32, .headerSize = 124, .pixels = kSixPixels},
         kSixPixels},
        {{.width = 3,
          .height = 2,
          .bitCount = 32,
          .headerSize = 124,
          .compression = 3,
          .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
          .pixels = kSixPixels},
         kSixPixels},
        {{.width = 3,
          .height = -2,
          .bitCount = 32,
          .headerSize = 108,
          .compression = 3,
          .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0},
          .pixels = kSixPixels},
         opaqueSix},
        {{.width = 3,
          .height = 2,
          .bitCount = 32,
          .headerSize = 40,
          .compression = 3,
          .masks = {0x00FF0000, 0x0000FF00, 0x000000FF},
          .pixels = kSixPixels},
         opaqueSix},
        {{.width = 3, .height = 2, .bitCount = 24, .headerSize = 108, .pixels = kSixPixels},
         opaqueSix},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto image = decodeBmp(encodeBmp(cases[i].spec));
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(image->width, cases[i].spec.width) << i;
        // The height is worked out from the pixel count, so a top-down file also reports it as
        // positive: 6 pixels over width 3 give 2.
        EXPECT_EQ(image->height, int32_t(cases[i].expected.size()) / cases[i].spec.width) << i;
        EXPECT_EQ(image->pixels, cases[i].expected) << i;
    }
}

TEST(BmpDecoder, RefusesWhatItCannotDecode) {
    const BmpSpec good{.width = 3, .height = 2, .bitCount = 24, .pixels = kSixPixels};
    ASSERT_TRUE(decodeBmp(encodeBmp(good)));
    const auto with = [&](const std::function<void(Bytes&)>& change) {
        Bytes bytes = encodeBmp(good);
        change(bytes);
        return decodeBmp(bytes);
    };
    EXPECT_FALSE(with([](Bytes& b) { b[0] = 'X'; }));
    EXPECT_FALSE(with([](Bytes& b) { b[14] = 12; }));  // an OS/2 core header
    EXPECT_FALSE(with([](Bytes& b) { b[18] = 0; }));   // 0 wide
    EXPECT_FALSE(with([](Bytes& b) { b[22] = 0; }));   // 0 high
    EXPECT_FALSE(with([](Bytes& b) { b[26] = 2; }));   // two planes
    EXPECT_FALSE(with([](Bytes& b) { b[28] = 8; }));   // a palette
    EXPECT_FALSE(with([](Bytes& b) { b[28] = 16; }));
    EXPECT_FALSE(with([](Bytes& b) { b[30] = 1; }));     // RLE
    EXPECT_FALSE(with([](Bytes& b) { b[30] = 3; }));     // bit fields for 24 bits
    EXPECT_FALSE(with([](Bytes& b) { b[10] = 20; }));    // pixels inside the header
    EXPECT_FALSE(with([](Bytes& b) { b[13] = 0x7F; }));  // pixels far past the end
    EXPECT_FALSE(with([](Bytes& b) { b.pop_back(); }));
    // Rows that claim more than the file holds, whatever the arithmetic makes of them.
    EXPECT_FALSE(with([](Bytes& b) { b[22] = 0, b[23] = 0, b[24] = 0, b[25] = 0x80; }));
    // The largest positive width, then the largest positive height; the rows they claim must still
    // be checked against the file.
    EXPECT_FALSE(with([](Bytes& b) { b[18] = 0xFF, b[19] = 0xFF, b[20] = 0xFF, b[21] = 0x7F; }));
    EXPECT_FALSE(with([](Bytes& b) { b[22] = 0xFF, b[23] = 0xFF, b[24] = 0xFF, b[25] = 0x7F; }));
    const BmpSpec rgb565{.width = 3,
                         .height = 2,
                         .bitCount = 32,
                         .headerSize = 124,
                         .compression = 3,
                         .masks = {0xF800, 0x07E0, 0x001F, 0},
                         .pixels = kSixPixels};
    // Masks of five and six bits in a 32-bit file are refused.
    EXPECT_FALSE(decodeBmp(encodeBmp(rgb565)));
    const BmpSpec oddAlpha{.width = 3,
                           .height = 2,
                           .bitCount = 32,
                           .headerSize = 124,
                           .compression = 3,
                           .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x0F000000},
                           .pixels = kSixPixels};
    // An alpha mask of four bits is refused as well; only byte-wide masks appear among the
    // accepted cases.
    EXPECT_FALSE(decodeBmp(encodeBmp(oddAlpha)));
}

TEST(BmpDecoder, BitFieldMasksMustLieInsideTheData) {
    // The three masks take the 12 bytes after the basic 40-byte header. An info header of 41 to
    // 51 bytes ends inside them, so they reach into the pixels or past the end of the file. The
    // file here is one pixel long and sits at the front of a buffer whose next bytes would pass
    // for the rest of the masks: only a decoder that reads past its data could accept it.
    for (uint32_t headerSize = 41; headerSize <= 51; ++headerSize) {
        Bytes buffer;
        putText(buffer, "BM");
        // The file size counts only the info header and the one 4-byte pixel.
        put32(buffer, 14 + headerSize + 4);
        put32(buffer, 0);
        // The pixels begin right where the info header ends, so nothing is left for the masks.
        // With a header of 45 bytes, the file is 63 bytes long, while the masks would run from
        // byte 54 to 65.
        put32(buffer, 14 + headerSize);
        put32(buffer, headerSize);
        put32(buffer, 1);
        put32(buffer, 1);
        put16(buffer, 1);
        put16(buffer, 32);
        put32(buffer, 3);
        put32(buffer, 4);
        for (int i = 0; i < 4; ++i) put32(buffer, 0);
        for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu}) put32(buffer, mask);
        // Grows the buffer when the file would be longer than what was written (header sizes 49 to
        // 51), so that the span below stays within it.
        buffer.resize(std::max<size_t>(buffer.size(), 14 + headerSize + 4), 0);
        const auto file = std::span<const uint8_t>(buffer).first(14 + headerSize + 4);
        EXPECT_FALSE(decodeBmp(file)) << headerSize;
    }
}

TEST(BmpDecoder, EveryProperPrefixIsRefused) {
    for (const auto& spec : {BmpSpec{.width = 3, .height = 2, .bitCount = 24, .pixels = kSixPixels},
                             BmpSpec{.width = 3,
                             .height = 2,
                             .bitCount = 32,
                             .headerSize = 124,
                             .compression = 3,
                             .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                             .pixels = kSixPixels}}) {
        const Bytes whole = encodeBmp(spec);
        ASSERT_TRUE(decodeBmp(whole));
        // Every shorter length is refused outright; unlike a GIF, a BMP has no partial result.
        for (size_t length = 0; length < whole.size(); ++length) {
            EXPECT_FALSE(decodeBmp(std::span(whole).first(length))) << length;
        }
    }
}

// A small ICO writer: each image is a bitmap of twice its height, colour rows then mask rows.

struct IcoImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels{};   // ARGB, top to bottom
    // Entries marked true get their mask bit set. raw replaces the bitmap, and the directory entry
    // still uses width, height and bitCount.
    std::vector<bool> transparent{};  // the mask, top to bottom; empty: all opaque
    int bitCount = 32;
    std::optional<Bytes> raw{};  // entry data as it is, in place of a bitmap
};

Bytes iconBitmap(const IcoImage& image) {
    Bytes bytes;
    put32(bytes, 40);
    put32(bytes, uint32_t(image.width));
    // The height field is doubled to count the colour rows and the mask rows. The six zero words
    // are compression, image size, the two resolutions and the two palette counts.
    put32(bytes, uint32_t(image.height * 2));
    put16(bytes, 1);
    put16(bytes, uint32_t(image.bitCount));
    for (int i = 0; i < 6; ++i) put32(bytes, 0);
    // Colour rows go bottom first at four bytes each (blue, green, red, alpha), whatever bitCount
    // says.
    for (int32_t y = image.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t pixel = image.pixels[size_t(y * image.width + x)];
            bytes.insert(bytes.end(), {uint8_t(pixel), uint8_t(pixel >> 8), uint8_t(pixel >> 16),
                                       uint8_t(pixel >> 24)});
        }
    }
    // One bit a pixel, padded to 32 bits: width 3 takes 4 bytes, and width 33 takes 8.
    const int32_t maskStride = (image.width + 31) / 32 * 4;
    for (int32_t y = image.height - 1; y >= 0; --y) {
        Bytes row(size_t(maskStride), 0);
        for (int32_t x = 0; x < image.width; ++x) {
            if (!image.transparent.empty() && image.transparent[size_t(y * image.width + x)]) {
                // The most significant bit is the leftmost pixel; a set bit marks the pixel
                // transparent.
                row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            }
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

Bytes encodeIco(const std::vector<IcoImage>& images) {
    Bytes bytes;
    put16(bytes, 0);
    put16(bytes, 1);
    // Reserved 0, type 1 and the entry count, followed by one 16-byte entry for each image.
    put16(bytes, uint32_t(images.size()));
    std::vector<Bytes> data;
    for (const auto& image : images) data.push_back(image.raw ? *image.raw : iconBitmap(image));
    // The data goes after the directory in entry order, so a single image starts at 6 + 16 = 22.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        bytes.push_back(uint8_t(images[i].width));
        // Width and height are stored as single bytes; the raw PNG entry gives 0 for both.
        bytes.push_back(uint8_t(images[i].height));
        bytes.insert(bytes.end(), {0, 0});
        put16(bytes, 1);
        put16(bytes, uint32_t(images[i].bitCount));
        put32(bytes, uint32_t(data[i].size()));
        put32(bytes, offset);
        offset += uint32_t(data[i].size());
    }
    for (const auto& part : data) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

std::vector<uint32_t> solid(int32_t width, int32_t height, uint32_t color) {
    return std::vector<uint32_t>(size_t(width) * size_t(height), color);
}

TEST(IcoDecoder, UsesTheAlphaChannel) {
    const auto image = decodeIco(encodeIco({{.width = 3, .height = 2, .pixels = kSixPixels}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // Every alpha, the zero one included, comes back as written, so the mask is not used.
    EXPECT_EQ(image->pixels, kSixPixels);
}

TEST(IcoDecoder, FallsBackToTheMaskWhenEveryAlphaIsZero) {
    // 33 wide, so mask rows take two 32-bit words and the second word holds one pixel.
    const int32_t width = 33;
    const int32_t height = 3;
    IcoImage icon{.width = width, .height = height};
    std::vector<uint32_t> expected;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t rgb = uint32_t(y * 0x100 + x);
            // The holes include the whole last column, x = 32, which is the only pixel in the
            // second mask word.
            const bool hole = (x + 2 * y) % 3 == 0 || x == 32;
            icon.pixels.push_back(rgb);
            icon.transparent.push_back(hole);
            // When every alpha is zero, holes come back with alpha 0 and every other pixel becomes
            // opaque.
            expected.push_back(rgb | (hole ? 0 : 0xFF000000));
        }
    }
    const auto image = decodeIco(encodeIco({icon}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, expected);

    // One pixel with some alpha is enough for the mask to be left alone.
    icon.pixels[40] |= 0x01000000;
    const auto withAlpha = decodeIco(encodeIco({icon}));
    ASSERT_TRUE(withAlpha);
    EXPECT_EQ(withAlpha->pixels, icon.pixels);
}

TEST(IcoDecoder, PicksTheLargest32BitBitmap) {
    const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
    const IcoImage small{.width = 16, .height = 16, .pixels = solid(16, 16, kRed)};
    const IcoImage large{.width = 32, .height = 32, .pixels = solid(32, 32, kBlue)};
    const IcoImage medium{.width = 24, .height = 24, .pixels = solid(24, 24, kGreen)};
    const IcoImage paletted{
        .width = 48, .height = 48, .pixels = solid(48, 48, kWhite), .bitCount = 8};
    const IcoImage compressed{.width = 0, .height = 0, .raw = png};
    // Only the 32-bit bitmaps count, and the 32 × 32 one wins over 16 and 24. The 48 × 48 paletted
    // entry and the PNG entry are passed over.
    const auto image = decodeIco(encodeIco({small, compressed, large, paletted, medium}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->pixels, large.pixels);

    // An icon holding only a PNG entry, or only a paletted one, is refused.
    EXPECT_FALSE(decodeIco(encodeIco({compressed})));
    EXPECT_FALSE(decodeIco(encodeIco({paletted})));
}

TEST(IcoDecoder, DecodesAnIconShapedLikeTheTrayIcon) {
    // 80 × 80 pixels of 32 bits: 26,600 bytes of bitmap at offset 22, 26,622 bytes in all.
    const IcoImage tray{.width = 80, .height = 80, .pixels = solid(80, 80, 0x80336699)};
    // 40 header bytes, 25,600 bytes of pixels and 80 mask rows of 12 bytes (960) make the 26,600.
    const Bytes bytes = encodeIco({tray});
    ASSERT_EQ(bytes.size(), 26622u);
    const auto image = decodeIco(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 80);
    EXPECT_EQ(image->height, 80);
    EXPECT_EQ(image->pixels, tray.pixels);
}

TEST(IcoDecoder, RefusesWhatItCannotDecode) {
    const Bytes good = encodeIco({{.width = 3, .height = 2, .pixels = kSixPixels}});
    ASSERT_TRUE(decodeIco(good));
    const auto with = [&](const std::function<void(Bytes&)>& change) {
        Bytes bytes = good;
        change(bytes);
        return decodeIco(bytes);
    };
    EXPECT_FALSE(decodeIco(Bytes{}));
    EXPECT_FALSE(with([](Bytes& b) { b[0] = 1; }));           // reserved
    EXPECT_FALSE(with([](Bytes& b) { b[2] = 2; }));           // a cursor
    EXPECT_FALSE(with([](Bytes& b) { b[4] = 0; }));           // no image
    EXPECT_FALSE(with([](Bytes& b) { b[4] = 2; }));           // a second entry that is not there
    // Offsets 6 + 8 and 6 + 12 are the first entry's size and data offset, and 22 is where its
    // bitmap starts.
    EXPECT_FALSE(with([](Bytes& b) { b[6 + 8] += 1; }));      // size past the end
    EXPECT_FALSE(with([](Bytes& b) { b[6 + 12] += 1; }));     // offset moved on
    EXPECT_FALSE(with([](Bytes& b) { b[6 + 15] = 0xFF; }));   // offset far away
    EXPECT_FALSE(with([](Bytes& b) { b[6 + 11] = 0xFF; }));   // size wraps around
    EXPECT_FALSE(with([](Bytes& b) { b[22] = 12; }));         // not a bitmap header
    // The doubled height is 4 for 2 rows. 5 is odd, and 6 would mean 3 colour rows, one more than
    // the data holds.
    EXPECT_FALSE(with([](Bytes& b) { b[22 + 8] = 5; }));      // odd doubled height
    EXPECT_FALSE(with([](Bytes& b) { b[22 + 8] = 6; }));      // rows past the data
    EXPECT_FALSE(with([](Bytes& b) { b[22 + 11] = 0x80; }));  // negative height
    EXPECT_FALSE(with([](Bytes& b) { b[22 + 16] = 1; }));     // compressed
    EXPECT_FALSE(with([](Bytes& b) { b[22 + 32] = 1; }));     // a colour table
    // The mask is part of the image even when the alpha channel makes it unnecessary.
    EXPECT_FALSE(with([](Bytes& b) {
        b.pop_back();
        // The entry size drops by one so the directory still matches the shorter file, and only
        // the mask is short.
        b[6 + 8] -= 1;
    }));
}

TEST(IcoDecoder, EveryProperPrefixIsRefused) {
    const Bytes whole = encodeIco({{.width = 3, .height = 2, .pixels = kSixPixels},
                                   {.width = 5, .height = 5, .pixels = solid(5, 5, kRed)}});
    // With two images, cuts inside the second image's data must be refused too.
    ASSERT_TRUE(decodeIco(whole));
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(decodeIco(std::span(whole).first(length))) << length;
    }
}

// Hostile data: random byte changes to valid files must never read or write out of bounds (the
// sanitizer builds watch this), and whatever decodes has the size it claims.
TEST(ImageDecoders, SurviveDamagedFiles) {
    const std::vector<Bytes> files = {
        kTutorialGif,
        animatedFixture(),
        encodeBmp({.width = 3, .height = 2, .bitCount = 24, .pixels = kSixPixels}),
        encodeBmp({.width = 2,
                   .height = -3,
                   .bitCount = 32,
                   .headerSize = 124,
                   .compression = 3,
                   .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                   .pixels = kSixPixels}),
        encodeIco({{.width = 3, .height = 2, .pixels = kSixPixels},
                   {.width = 2, .height = 2, .pixels = solid(2, 2, 0)}}),
    };
    // A fixed seed gives the same 3000 damaged files on every run.
    uint32_t seed = 2024;
    const auto random = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    const auto checkImage = [](const Image& image) {
        // A failed ASSERT here leaves only the lambda, so the round goes on to the next decoder.
        ASSERT_EQ(image.pixels.size(), size_t(image.width) * size_t(image.height));
    };
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = files[size_t(round) % files.size()];
        // One to four changes each round, starting again from one of the five files in turn.
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i) {
            const uint32_t what = random();
            // Each change either overwrites a byte, flips one bit, or cuts the file to a length
            // from 0 up to its whole size.
            switch (what % 3) {
                case 0:
                    bytes[what / 3 % bytes.size()] = uint8_t(random());
                    break;
                case 1:
                    bytes[what / 3 % bytes.size()] ^= uint8_t(1 << (random() % 8));
                    break;
                default:
                    bytes.resize(what / 3 % (bytes.size() + 1));
                    break;
            }
            // Stops once the file is empty, because the next change would take a remainder modulo
            // a size of zero.
            if (bytes.empty()) break;
        }
        // Every damaged file goes to all three decoders, whatever it began as. A GIF that decodes
        // must have at least one frame and one delay for each frame.
        if (const auto gif = decodeGif(bytes)) {
            ASSERT_FALSE(gif->frames.empty());
            ASSERT_EQ(gif->frames.size(), gif->delaysCs.size());
            for (const auto& frame : gif->frames) checkImage(frame);
        }
        if (const auto bmp = decodeBmp(bytes)) checkImage(*bmp);
        if (const auto ico = decodeIco(bytes)) checkImage(*ico);
    }
}

}  // namespace
}  // namespace bs
