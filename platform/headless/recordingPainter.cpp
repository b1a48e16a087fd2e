/*
 * Records each Painter call, in order, as a DrawCall appended to one list. An image is kept only
 * by its size and a fingerprint of its pixels.
 */
#include "platform/headless/recordingPainter.h"

namespace bs {

namespace {

// Feeds each pixel's four bytes, lowest first, into FNV-1a, with 32-bit wrap-around. An empty
// buffer yields the starting value itself. Only pixels count, so imageSize is what separates
// same-pixel images of different shapes.
uint32_t fingerprint(const Image& image) {
    uint32_t hash = 2166136261u;
    for (uint32_t pixel : image.pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((pixel >> shift) & 0xFF)) * 16777619u;
        }
    }
    return hash;
}

}  // namespace

void RecordingPainter::fillRect(Rect rect, Color color) {
    DrawCall call;
    call.op = DrawCall::Op::Fill;
    call.target = rect;
    call.color = color;
    m_calls.push_back(std::move(call));
}

void RecordingPainter::drawImage(const Image& image, Rect target) {
    DrawCall call;
    call.op = DrawCall::Op::Image;
    call.target = target;
    call.imageSize = {image.width, image.height};
    // Taken at draw time, so a later change of an animation frame shows in the next call's
    // fingerprint.
    call.imagePixels = fingerprint(image);
    m_calls.push_back(std::move(call));
}

void RecordingPainter::drawImagePart(const Image& image, Rect source, Rect target) {
    DrawCall call;
    call.op = DrawCall::Op::ImagePart;
    call.target = target;
    call.imageSize = {image.width, image.height};
    call.imagePixels = fingerprint(image);
    call.source = source;
    m_calls.push_back(std::move(call));
}

void RecordingPainter::drawText(Rect box, const GbkText& text, Color color, const FontSpec& font,
                                TextStyle style) {
    DrawCall call;
    call.op = DrawCall::Op::Text;
    call.target = box;
    call.color = color;
    call.text = text;
    call.font = font;
    call.style = style;
    m_calls.push_back(std::move(call));
}

}  // namespace bs
