#include "platform/win32/gdiplusPainter.h"

#include "platform/win32/fontChoice.h"
#include "platform/win32/wideText.h"

namespace bs {

namespace {

Gdiplus::Color toGdiplus(Color color) {
    return Gdiplus::Color(color.a, color.r, color.g, color.b);
}

Gdiplus::StringAlignment toAlignment(HAlign align) {
    switch (align) {
        case HAlign::Left:
            return Gdiplus::StringAlignmentNear;
        case HAlign::Center:
            return Gdiplus::StringAlignmentCenter;
        case HAlign::Right:
            return Gdiplus::StringAlignmentFar;
    }
    return Gdiplus::StringAlignmentNear;
}

Gdiplus::StringAlignment toAlignment(VAlign align) {
    switch (align) {
        case VAlign::Top:
            return Gdiplus::StringAlignmentNear;
        case VAlign::Center:
            return Gdiplus::StringAlignmentCenter;
        case VAlign::Bottom:
            return Gdiplus::StringAlignmentFar;
    }
    return Gdiplus::StringAlignmentNear;
}

}  // namespace

Gdiplus::Bitmap* DrawingCache::bitmap(const Image& image) {
    if (!image.isValid()) return nullptr;
    CachedBitmap& cached = m_bitmaps[&image];
    // Another image may come to live at a freed one's address: the pixels tell them apart.
    if (cached.bitmap && cached.pixels == image.pixels.data() && cached.width == image.width &&
        cached.height == image.height) {
        return cached.bitmap.get();
    }
    // 0xAARRGGBB words are GDI+'s 32-bit ARGB layout, so the image's own pixels are drawn as they
    // are, without a copy. GDI+ only reads them.
    auto* scan0 = reinterpret_cast<BYTE*>(const_cast<uint32_t*>(image.pixels.data()));
    cached.bitmap = std::make_unique<Gdiplus::Bitmap>(image.width, image.height, image.width * 4,
                                                      PixelFormat32bppARGB, scan0);
    cached.pixels = image.pixels.data();
    cached.width = image.width;
    cached.height = image.height;
    if (cached.bitmap->GetLastStatus() != Gdiplus::Ok) {
        m_bitmaps.erase(&image);
        return nullptr;
    }
    return cached.bitmap.get();
}

Gdiplus::Font* DrawingCache::font(const FontSpec& spec) {
    FontKey key{spec.family.bytes(), spec.pointSize, spec.bold};
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second.get();
    std::wstring family = chooseFontFamily(spec.family);
    const int style = spec.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
    const auto size = Gdiplus::REAL(spec.pointSize > 0 ? spec.pointSize : 9);
    std::unique_ptr<Gdiplus::Font> font;
    if (!family.empty()) {
        Gdiplus::FontFamily installed(family.c_str());
        if (installed.GetLastStatus() == Gdiplus::Ok) {
            font = std::make_unique<Gdiplus::Font>(&installed, size, style, Gdiplus::UnitPoint);
        }
    }
    if (!font || font->GetLastStatus() != Gdiplus::Ok) {
        font = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), size, style,
                                               Gdiplus::UnitPoint);
    }
    return m_fonts.emplace(key, std::move(font)).first->second.get();
}

void GdiplusPainter::fillRect(Rect rect, Color color) {
    Gdiplus::SolidBrush brush(toGdiplus(color));
    m_graphics.FillRectangle(&brush, rect.left, rect.top, rect.width, rect.height);
}

void GdiplusPainter::drawImage(const Image& image, Rect target) {
    drawImagePart(image, {0, 0, image.width, image.height}, target);
}

void GdiplusPainter::drawImagePart(const Image& image, Rect source, Rect target) {
    Gdiplus::Bitmap* bitmap = m_cache.bitmap(image);
    if (!bitmap || source.isEmpty()) return;
    const bool sameSize = source.width == target.width && source.height == target.height;
    // Pixel for pixel where nothing is scaled; a stretched part is smoothed but never reaches for
    // pixels outside its source rectangle (the flip wrap mode), so the parts of one skin image
    // join without seams.
    m_graphics.SetInterpolationMode(sameSize ? Gdiplus::InterpolationModeNearestNeighbor
                                             : Gdiplus::InterpolationModeHighQualityBilinear);
    m_graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    Gdiplus::ImageAttributes attributes;
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    m_graphics.DrawImage(
        bitmap, Gdiplus::Rect(target.left, target.top, target.width, target.height), source.left,
        source.top, source.width, source.height, Gdiplus::UnitPixel, &attributes);
}

void GdiplusPainter::drawText(Rect box, const GbkText& gbk, Color color, const FontSpec& font,
                              TextStyle style) {
    if (gbk.empty() || color.a == 0) return;
    std::wstring text = gbkToWide(gbk);
    // A line ends at LF; the CR of a CR LF pair is no character to draw (Wine's GDI+ draws one).
    std::erase(text, L'\r');
    // Typographic layout, without the padding GDI+ otherwise adds at both ends of a line; a text
    // wider than its box overflows it evenly rather than being cut at the box.
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    INT flags = Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsMeasureTrailingSpaces;
    if (!style.wordWrap) flags |= Gdiplus::StringFormatFlagsNoWrap;
    format.SetFormatFlags(flags);
    format.SetAlignment(toAlignment(style.hAlign));
    format.SetLineAlignment(toAlignment(style.vAlign));
    format.SetTrimming(Gdiplus::StringTrimmingNone);
    Gdiplus::SolidBrush brush(toGdiplus(color));
    m_graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    Gdiplus::RectF layout(Gdiplus::REAL(box.left), Gdiplus::REAL(box.top), Gdiplus::REAL(box.width),
                          Gdiplus::REAL(box.height));
    if (!style.wordWrap) {
        // A line that does not wrap has room enough on the side its alignment lets it grow to:
        // Windows' GDI+ draws it whole anyway, Wine's would cut it at the box's last space.
        constexpr Gdiplus::REAL kRoom = 4096;
        if (style.hAlign == HAlign::Center) layout.X -= kRoom / 2;
        if (style.hAlign == HAlign::Right) layout.X -= kRoom;
        layout.Width += kRoom;
    }
    m_graphics.DrawString(text.c_str(), INT(text.size()), m_cache.font(font), layout, &format,
                          &brush);
}

}  // namespace bs
