#pragma once

#include <QPainter>

#include "platform/painter.h"

namespace bs {

// The kit's painter over a QPainter that is open on a window, clipped to the area being repainted.
// The kit paints its whole window for every repaint; whatever lies wholly outside the area is
// skipped before Qt lays out a text or scales an image for nothing.
class QtPainter : public Painter {
public:
    QtPainter(QPainter& painter, QRect area);

    void fillRect(Rect rect, Color color) override;
    void drawImage(const Image& image, Rect target) override;
    void drawImagePart(const Image& image, Rect source, Rect target) override;
    void drawText(Rect box, const GbkText& text, Color color, const FontSpec& font,
                  TextStyle style) override;

private:
    bool outside(Rect rect) const;

    QPainter& m_painter;
    QRect m_area;
};

}  // namespace bs
