#pragma once

#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/text.h"

namespace bs {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = true;
};

// A font as the template names it. An empty family means the kit's default font; a backend picks
// the nearest installed CJK font when the named one is missing.
struct FontSpec {
    Utf8Text family;
    int32_t pointSize = 9;
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

// What the kit draws with. Coordinates are window coordinates (the outer window's top-left is 0,0).
// Texts are the run time's code page 936 texts; the backend converts them for display. Painting
// only reads state: nothing a painter does may change a model.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void fillRect(Rect rect, Color color) = 0;
    // Draws the whole image scaled into target, blending by its alpha channel.
    virtual void drawImage(const Image& image, Rect target) = 0;
    // Draws part of an image (source in image pixels) scaled into target.
    virtual void drawImagePart(const Image& image, Rect source, Rect target) = 0;
    virtual void drawText(Rect box, const GbkText& text, Color color, const FontSpec& font,
                          TextStyle style) = 0;
};

}  // namespace bs
