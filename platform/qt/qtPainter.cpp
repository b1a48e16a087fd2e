#include "platform/qt/qtPainter.h"

#include <QImage>
#include <QString>

#include "platform/codec.h"
#include "platform/qt/fontChoice.h"

namespace bs {

namespace {

QRect toQRect(Rect rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

// A view of the decoded pixels without a copy: 0xAARRGGBB with straight alpha is exactly Qt's
// ARGB32. Keeping converted copies of every animation frame would double the program's image
// memory for no visible gain: the raster engine blends ARGB32 directly.
QImage view(const Image& image) {
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                  image.width * 4, QImage::Format_ARGB32);
}

}  // namespace

QtPainter::QtPainter(QPainter& painter, QRect area) : m_painter(painter), m_area(area) {
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

bool QtPainter::outside(Rect rect) const {
    return !m_area.intersects(toQRect(rect));
}

void QtPainter::fillRect(Rect rect, Color color) {
    if (outside(rect)) return;
    m_painter.fillRect(toQRect(rect), QColor(color.r, color.g, color.b, color.a));
}

void QtPainter::drawImage(const Image& image, Rect target) {
    if (!image.isValid() || outside(target)) return;
    m_painter.drawImage(toQRect(target), view(image));
}

void QtPainter::drawImagePart(const Image& image, Rect source, Rect target) {
    if (!image.isValid() || source.isEmpty() || outside(target)) return;
    m_painter.drawImage(toQRect(target), view(image), toQRect(source));
}

void QtPainter::drawText(Rect box, const GbkText& gbk, Color color, const FontSpec& font,
                         TextStyle style) {
    if (gbk.empty() || outside(box)) return;
    QString text = QString::fromStdString(gbkToUtf8(gbk).bytes());
    // Line breaks come as CR LF; Qt breaks lines on LF alone.
    text.remove(QLatin1Char('\r'));
    int flags = 0;
    switch (style.hAlign) {
        case HAlign::Left:
            flags |= Qt::AlignLeft;
            break;
        case HAlign::Center:
            flags |= Qt::AlignHCenter;
            break;
        case HAlign::Right:
            flags |= Qt::AlignRight;
            break;
    }
    switch (style.vAlign) {
        case VAlign::Top:
            flags |= Qt::AlignTop;
            break;
        case VAlign::Center:
            flags |= Qt::AlignVCenter;
            break;
        case VAlign::Bottom:
            flags |= Qt::AlignBottom;
            break;
    }
    if (style.wordWrap) flags |= Qt::TextWordWrap;
    m_painter.save();
    m_painter.setFont(qtFont(font));
    m_painter.setPen(QColor(color.r, color.g, color.b, color.a));
    m_painter.drawText(toQRect(box), flags, text);
    m_painter.restore();
}

}  // namespace bs
