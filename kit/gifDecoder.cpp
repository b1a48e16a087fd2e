#include "kit/gifDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace bs {

namespace {

// Limits for hostile files: the composed frames together, and the frame rectangles the LZW
// streams fill, each stay within 32 Mi pixels (128 MiB of output), far above any desktop picture.
constexpr uint64_t kMaxPixels = uint64_t(1) << 25;
constexpr int kMaxCodes = 4096;
constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControlLabel = 0xF9;
constexpr uint8_t kApplicationLabel = 0xFF;

// Reads little-endian fields; reading past the end gives zeros and marks the reader failed, so a
// parser checks once per block instead of before every field.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint8_t byte() {
        if (m_pos >= m_bytes.size()) {
            m_failed = true;
            return 0;
        }
        return m_bytes[m_pos++];
    }
    uint16_t le16() {
        const uint16_t low = byte();
        return uint16_t(low | (byte() << 8));
    }
    std::span<const uint8_t> take(size_t count) {
        if (m_bytes.size() - m_pos < count) {
            m_failed = true;
            m_pos = m_bytes.size();
            return {};
        }
        const auto part = m_bytes.subspan(m_pos, count);
        m_pos += count;
        return part;
    }
    bool failed() const { return m_failed; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_failed = false;
};

// Appends the data of a chain of sub-blocks (a length byte, that many bytes, up to a 0 length).
bool readSubBlocks(Reader& reader, std::vector<uint8_t>* data) {
    for (;;) {
        const uint8_t length = reader.byte();
        if (reader.failed()) return false;
        if (length == 0) return true;
        const auto block = reader.take(length);
        if (reader.failed()) return false;
        if (data) data->insert(data->end(), block.begin(), block.end());
    }
}

std::vector<uint32_t> readColorTable(Reader& reader, uint8_t packed) {
    const size_t count = size_t(2) << (packed & 0x07);
    const auto rgb = reader.take(count * 3);
    std::vector<uint32_t> table;
    if (reader.failed()) return table;
    table.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        table.push_back(0xFF000000u | uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 |
                        rgb[i * 3 + 2]);
    }
    return table;
}

// Decodes at most pixelCount colour indices. A stream that ends early leaves the rest of the frame
// undrawn, as the frame's pixels would be missing anyway; codes that no table can hold make the
// stream broken.
std::optional<std::vector<uint8_t>> decodeLzw(std::span<const uint8_t> data, int minCodeSize,
                                              size_t pixelCount) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    std::vector<uint16_t> prefix(kMaxCodes);
    std::vector<uint8_t> suffix(kMaxCodes);
    std::vector<uint8_t> firstIndex(kMaxCodes);
    std::vector<uint8_t> stack(kMaxCodes);
    for (int code = 0; code < clearCode; ++code) {
        suffix[size_t(code)] = uint8_t(code);
        firstIndex[size_t(code)] = uint8_t(code);
    }

    std::vector<uint8_t> indices;
    indices.reserve(pixelCount);
    int codeSize = minCodeSize + 1;
    int nextCode = clearCode + 2;
    int previous = -1;
    uint32_t bits = 0;
    int bitCount = 0;
    size_t pos = 0;
    while (indices.size() < pixelCount) {
        while (bitCount < codeSize) {
            if (pos == data.size()) return indices;
            bits |= uint32_t(data[pos++]) << bitCount;
            bitCount += 8;
        }
        const int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;

        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            nextCode = clearCode + 2;
            previous = -1;
            continue;
        }
        if (code == endCode) break;
        if (previous < 0) {
            if (code > clearCode) return std::nullopt;
            indices.push_back(uint8_t(code));
            previous = code;
            continue;
        }
        if (code > nextCode) return std::nullopt;
        // Once the table is full it stays as it is until the encoder sends a clear code.
        if (nextCode < kMaxCodes) {
            const auto added = size_t(nextCode);
            prefix[added] = uint16_t(previous);
            suffix[added] =
                code == nextCode ? firstIndex[size_t(previous)] : firstIndex[size_t(code)];
            firstIndex[added] = firstIndex[size_t(previous)];
            ++nextCode;
            if (nextCode == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        // Every entry's prefix is an older code, so the walk ends within the table's size.
        size_t depth = 0;
        for (int walk = code;; walk = prefix[size_t(walk)]) {
            stack[depth++] = suffix[size_t(walk)];
            if (walk < clearCode) break;
        }
        while (depth > 0 && indices.size() < pixelCount) indices.push_back(stack[--depth]);
        previous = code;
    }
    return indices;
}

// The row that the n-th decoded row of a frame fills.
std::vector<uint32_t> rowOrder(uint32_t height, bool interlaced) {
    std::vector<uint32_t> order;
    order.reserve(height);
    if (!interlaced) {
        for (uint32_t row = 0; row < height; ++row) order.push_back(row);
        return order;
    }
    constexpr std::array<std::pair<uint32_t, uint32_t>, 4> kPasses{
        {{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
    for (const auto& [start, step] : kPasses) {
        for (uint32_t row = start; row < height; row += step) order.push_back(row);
    }
    return order;
}

struct FrameControl {
    int disposal = 0;
    int delayCs = 0;
    bool hasTransparency = false;
    uint8_t transparentIndex = 0;
};

}  // namespace

// Reads a GIF block by block. Each image it reads is composed onto the canvas and handed to the
// frame sink before its disposal is applied.
class GifDecoder {
public:
    using FrameSink = std::function<void(const std::vector<uint32_t>& canvas, int32_t delayCs)>;

    GifDecoder(std::span<const uint8_t> bytes, FrameSink sink)
        : m_reader(bytes), m_sink(std::move(sink)) {}

    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    std::optional<int32_t> loopCount() const { return m_loopCount; }
    size_t framesRead() const { return m_framesRead; }

    // Reads the header; false for anything that is not a GIF this decoder takes.
    bool readHeader() {
        const auto signature = m_reader.take(6);
        if (m_reader.failed() || (std::memcmp(signature.data(), "GIF87a", 6) != 0 &&
                                  std::memcmp(signature.data(), "GIF89a", 6) != 0)) {
            return false;
        }
        m_width = m_reader.le16();
        m_height = m_reader.le16();
        const uint8_t packed = m_reader.byte();
        m_reader.byte();  // background colour: disposal clears to transparent, as browsers do
        m_reader.byte();  // pixel aspect ratio
        if (m_reader.failed() || m_width == 0 || m_height == 0) return false;
        if (uint64_t(m_width) * m_height > kMaxPixels) return false;
        if (packed & 0x80) {
            m_globalColors = readColorTable(m_reader, packed);
            if (m_reader.failed()) return false;
        }
        m_canvas.assign(size_t(m_width) * m_height, 0);
        return true;
    }

    enum class Step { Frame, End, Broken };

    // Reads up to and including the next image. A file may end where a block would begin,
    // without its trailer; it keeps its frames.
    Step nextFrame() {
        while (!m_reader.atEnd()) {
            const uint8_t introducer = m_reader.byte();
            if (introducer == kTrailer) return Step::End;
            if (introducer == kExtensionIntroducer) {
                if (!readExtension()) return Step::Broken;
            } else if (introducer == kImageSeparator) {
                return readImage() ? Step::Frame : Step::Broken;
            } else {
                return Step::Broken;
            }
        }
        return Step::End;
    }

private:
    bool readExtension() {
        const uint8_t label = m_reader.byte();
        if (m_reader.failed()) return false;
        std::vector<uint8_t> data;
        if (label == kGraphicControlLabel) {
            if (!readSubBlocks(m_reader, &data)) return false;
            if (data.size() < 4) return false;
            m_control.disposal = (data[0] >> 2) & 0x07;
            m_control.hasTransparency = (data[0] & 0x01) != 0;
            m_control.delayCs = data[1] | data[2] << 8;
            m_control.transparentIndex = data[3];
            return true;
        }
        if (label == kApplicationLabel) {
            const uint8_t idLength = m_reader.byte();
            const auto id = m_reader.take(idLength);
            if (m_reader.failed() || !readSubBlocks(m_reader, &data)) return false;
            const bool looping =
                id.size() == 11 && (std::memcmp(id.data(), "NETSCAPE2.0", 11) == 0 ||
                                    std::memcmp(id.data(), "ANIMEXTS1.0", 11) == 0);
            if (looping && data.size() >= 3 && data[0] == 1) m_loopCount = data[1] | data[2] << 8;
            return true;
        }
        return readSubBlocks(m_reader, nullptr);  // comments, plain text, unknown extensions
    }

    bool readImage() {
        const uint32_t left = m_reader.le16();
        const uint32_t top = m_reader.le16();
        const uint32_t width = m_reader.le16();
        const uint32_t height = m_reader.le16();
        const uint8_t packed = m_reader.byte();
        if (m_reader.failed()) return false;
        std::vector<uint32_t> localColors;
        if (packed & 0x80) {
            localColors = readColorTable(m_reader, packed);
            if (m_reader.failed()) return false;
        }
        const std::vector<uint32_t>& colors = (packed & 0x80) ? localColors : m_globalColors;
        const uint8_t minCodeSize = m_reader.byte();
        std::vector<uint8_t> data;
        if (m_reader.failed() || !readSubBlocks(m_reader, &data)) return false;
        // Below 2 the first code sizes of encoders and decoders disagree; above 8 no index fits.
        if (minCodeSize < 2 || minCodeSize > 8 || colors.empty()) return false;

        // The player holds one canvas, but composing works through all of it for every frame
        // all the same, so both limits hold for it too.
        const uint64_t framePixels = uint64_t(width) * height;
        const uint64_t canvasPixels = m_canvas.size();
        m_decodedPixels += framePixels;
        if (m_decodedPixels > kMaxPixels || canvasPixels * (m_framesRead + 1) > kMaxPixels) {
            return false;
        }
        const auto indices = decodeLzw(data, minCodeSize, size_t(framePixels));
        if (!indices) return false;

        std::vector<uint32_t> before;
        if (m_control.disposal == 3) before = m_canvas;
        const auto rows = rowOrder(height, (packed & 0x40) != 0);
        for (size_t i = 0; i < indices->size(); ++i) {
            const uint32_t x = left + uint32_t(i % width);
            const uint32_t y = top + rows[i / width];
            const uint8_t index = (*indices)[i];
            // Indices past the colour table draw nothing, like the transparent one.
            if (x >= m_width || y >= m_height || index >= colors.size()) continue;
            if (m_control.hasTransparency && index == m_control.transparentIndex) continue;
            m_canvas[size_t(y) * m_width + x] = colors[index];
        }

        ++m_framesRead;
        m_sink(m_canvas, m_control.delayCs);

        if (m_control.disposal == 2) {
            for (uint32_t y = top; y < m_height && y - top < height; ++y) {
                for (uint32_t x = left; x < m_width && x - left < width; ++x) {
                    m_canvas[size_t(y) * m_width + x] = 0;
                }
            }
        } else if (m_control.disposal == 3) {
            m_canvas = std::move(before);
        }
        m_control = FrameControl{};
        return true;
    }

    Reader m_reader;
    FrameSink m_sink;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint32_t> m_globalColors;
    std::vector<uint32_t> m_canvas;
    FrameControl m_control;
    std::optional<int32_t> m_loopCount;
    uint64_t m_decodedPixels = 0;
    size_t m_framesRead = 0;
};

std::optional<Animation> decodeGif(std::span<const uint8_t> bytes) {
    Animation animation;
    GifDecoder decoder(bytes, [&animation](const std::vector<uint32_t>& canvas, int32_t delayCs) {
        animation.frames.push_back(Image{0, 0, canvas});
        animation.delaysCs.push_back(delayCs);
    });
    if (!decoder.readHeader()) return std::nullopt;
    for (;;) {
        GifDecoder::Step step = decoder.nextFrame();
        if (step == GifDecoder::Step::Broken) return std::nullopt;
        if (step == GifDecoder::Step::End) break;
    }
    if (animation.frames.empty()) return std::nullopt;
    for (Image& frame : animation.frames) {
        frame.width = int32_t(decoder.width());
        frame.height = int32_t(decoder.height());
    }
    animation.loopCount = decoder.loopCount().value_or(1);
    return animation;
}

GifPlayer::GifPlayer(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

GifPlayer::~GifPlayer() = default;

std::unique_ptr<GifPlayer> GifPlayer::open(std::span<const uint8_t> bytes) {
    std::unique_ptr<GifPlayer> player(new GifPlayer(bytes));
    // One pass checks the whole file and learns the delays; frames are composed again on demand.
    GifDecoder decoder(bytes, [&player](const std::vector<uint32_t>&, int32_t delayCs) {
        player->m_delaysCs.push_back(delayCs);
    });
    if (!decoder.readHeader()) return nullptr;
    for (;;) {
        GifDecoder::Step step = decoder.nextFrame();
        if (step == GifDecoder::Step::Broken) return nullptr;
        if (step == GifDecoder::Step::End) break;
    }
    if (player->m_delaysCs.empty()) return nullptr;
    player->m_frame.width = int32_t(decoder.width());
    player->m_frame.height = int32_t(decoder.height());
    player->m_frame.pixels.assign(size_t(decoder.width()) * decoder.height(), 0);
    return player;
}

const Image& GifPlayer::frame(size_t index) {
    index = std::min(index, frameCount() - 1);
    if (m_decoder && m_shown == index) return m_frame;
    if (!m_decoder || m_decoder->framesRead() > index) {
        // Only forward steps are cheap: going back starts the file again.
        m_decoder = std::make_unique<GifDecoder>(
            m_bytes, [this](const std::vector<uint32_t>& canvas, int32_t) {
                std::copy(canvas.begin(), canvas.end(), m_frame.pixels.begin());
            });
        m_decoder->readHeader();
    }
    while (m_decoder->framesRead() <= index) {
        if (m_decoder->nextFrame() != GifDecoder::Step::Frame) break;
    }
    m_shown = index;
    return m_frame;
}

}  // namespace bs
