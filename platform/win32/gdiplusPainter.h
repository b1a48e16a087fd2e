#pragma once

#include <windows.h>
// windows.h first: the GDI+ headers build on its types.
#include <gdiplus.h>

#include <map>
#include <memory>
#include <string>

#include "platform/painter.h"

namespace bs {

// The GDI+ objects that outlive one paint: a bitmap for each image, drawn straight from the
// image's own pixels, and a font for each font the kit names. All of them must be released before
// GDI+ shuts down.
class DrawingCache {
public:
    Gdiplus::Bitmap* bitmap(const Image& image);
    Gdiplus::Font* font(const FontSpec& spec);

private:
    struct CachedBitmap {
        const uint32_t* pixels = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        std::unique_ptr<Gdiplus::Bitmap> bitmap;
    };
    struct FontKey {
        std::string family;
        int32_t pointSize;
        bool bold;
        auto operator<=>(const FontKey&) const = default;
    };
    std::map<const Image*, CachedBitmap> m_bitmaps;
    std::map<FontKey, std::unique_ptr<Gdiplus::Font>> m_fonts;
};

// Draws what the kit asks for into one GDI+ surface, the window's back buffer.
class GdiplusPainter : public Painter {
public:
    GdiplusPainter(Gdiplus::Graphics& graphics, DrawingCache& cache)
        : m_graphics(graphics), m_cache(cache) {}

    void fillRect(Rect rect, Color color) override;
    void drawImage(const Image& image, Rect target) override;
    void drawImagePart(const Image& image, Rect source, Rect target) override;
    void drawText(Rect box, const GbkText& text, Color color, const FontSpec& font,
                  TextStyle style) override;

private:
    Gdiplus::Graphics& m_graphics;
    DrawingCache& m_cache;
};

}  // namespace bs
