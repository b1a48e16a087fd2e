#pragma once

#include <QPainter>

#include "platform/painter.h"

namespace bs {

// The kit's painter over a QPainter that is open on a window, clipped to the area being repainted.
class QtPainter : public Painter {
public:
    explicit QtPainter(QPainter& painter);

    void fillRect(Rect rect, Color color) override;
    void drawImage(const Image& image, Rect target) override;
    void drawImagePart(const Image& image, Rect source, Rect target) override;
    void drawText(Rect box, std::string_view textGbk, Color color, const FontSpec& font,
                  TextStyle style) override;

private:
    QPainter& m_painter;
};

}  // namespace bs
