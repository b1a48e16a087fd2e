#pragma once

#include <windows.h>

#include "platform/geometry.h"
#include "platform/win32/gdiHandles.h"

namespace bs {

// The 32-bit bitmap a window's paints draw into before they reach the screen, kept from one paint
// to the next while the window keeps its size.
class BackBuffer {
public:
    BackBuffer() = default;
    ~BackBuffer() { release(); }
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // Makes the buffer anew, compatible with reference, when size is another than its own. An
    // empty size keeps the buffer there is. False when there is no buffer to draw into.
    bool fit(HDC reference, Size size);
    HDC dc() const { return m_dc.get(); }

private:
    void release();

    MemoryDc m_dc;
    BitmapHandle m_bitmap;
    HGDIOBJ m_previous = nullptr;  // what the DC held before the bitmap, put back before release
    Size m_size;
};

}  // namespace bs
