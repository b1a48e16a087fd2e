/*
 * Keeps a top-down 32-bit DIB section selected into a memory DC, rebuilt only when fit gets a new
 * positive size. release puts the DC's previous object back so that the bitmap can be deleted,
 * then clears the size so the next fit builds anew.
 */
#include "platform/win32/backBuffer.h"

namespace bs {

bool BackBuffer::fit(HDC reference, Size size) {
    // Example: fit at 0x0, or at the current 640x480, makes nothing and only reports whether a
    // buffer exists.
    if (size.width <= 0 || size.height <= 0 ||
        (size.width == m_size.width && size.height == m_size.height)) {
        return m_dc != nullptr;
    }
    release();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap.reset(CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_dc.reset(CreateCompatibleDC(reference));
    // A failed half is released with the other, so the size stays empty and the next fit tries
    // again.
    if (!m_bitmap || !m_dc) {
        release();
        return false;
    }
    m_previous = SelectObject(m_dc.get(), m_bitmap.get());
    m_size = size;
    return true;
}

void BackBuffer::release() {
    // A bitmap still selected into a DC cannot be deleted.
    if (m_dc && m_previous) SelectObject(m_dc.get(), m_previous);
    m_previous = nullptr;
    m_dc.reset();
    m_bitmap.reset();
    m_size = {};
}

}  // namespace bs
