#pragma once

#include <vector>

#include "platform/painter.h"

namespace bs {

// One call the kit made to draw, as it made it.
struct DrawCall {
    enum class Op { Fill, Image, ImagePart, Text };
    Op op = Op::Fill;
    Rect target;     // the filled rectangle, the image's target, the text's box
    Color color;     // of a fill or a text
    Size imageSize;  // of the image drawn
    // A fingerprint of the image's pixels as they were when drawn (FNV-1a), to tell images of one
    // size apart and to see an animation's frame change.
    uint32_t imagePixels = 0;
    Rect source;  // the part of the image drawn
    GbkText text;
    FontSpec font;
    TextStyle style;
};

// A painter that draws nothing and keeps every call in order, so that tests can see what a
// window would show: which control lies over which, in what colour a link is drawn, how the
// frame is sliced.
class RecordingPainter : public Painter {
public:
    void fillRect(Rect rect, Color color) override;
    void drawImage(const Image& image, Rect target) override;
    void drawImagePart(const Image& image, Rect source, Rect target) override;
    void drawText(Rect box, const GbkText& text, Color color, const FontSpec& font,
                  TextStyle style) override;

    const std::vector<DrawCall>& calls() const { return m_calls; }
    std::vector<DrawCall> takeCalls() { return std::move(m_calls); }

private:
    std::vector<DrawCall> m_calls;
};

}  // namespace bs
