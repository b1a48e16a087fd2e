// Icons made from images, and the window's one icon in the notification area.
#include "platform/win32/win32Platform.h"
// After windows.h, which the platform's header includes.
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/wideText.h"

namespace bs {

namespace {

constexpr UINT kTrayIconNumber = 100;
constexpr UINT kTrayFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
static_assert(kTrayFlags == 7);

// The record is passed in its first form, whose size differs between 32- and 64-bit builds.
#ifdef _WIN64
static_assert(NOTIFYICONDATAA_V1_SIZE == 104 && NOTIFYICONDATAW_V1_SIZE == 168);
#else
static_assert(NOTIFYICONDATAA_V1_SIZE == 88 && NOTIFYICONDATAW_V1_SIZE == 152);
#endif
// The first form's tip field: 64 characters, the last a NUL.
constexpr size_t kTipCharacters = 64;

}  // namespace

IconHandle Win32Platform::iconFrom(const Image& image) {
    if (!image.isValid()) return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;  // top-down, like the image
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHandle color(
        CreateDIBSection(ScreenDc().get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!color || !bits) return {};
    // 0xAARRGGBB words with straight alpha are what an icon's 32-bit colour bitmap holds.
    std::memcpy(bits, image.pixels.data(), size_t(image.width) * size_t(image.height) * 4);
    // The mask marks the fully transparent pixels, for whatever draws the icon without its alpha.
    const size_t maskStride = size_t((image.width + 15) / 16 * 2);
    std::vector<uint8_t> maskBits(maskStride * size_t(image.height), 0);
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            if ((image.pixel(x, y) >> 24) == 0) {
                maskBits[size_t(y) * maskStride + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            }
        }
    }
    BitmapHandle mask(CreateBitmap(image.width, image.height, 1, 1, maskBits.data()));
    if (!mask) return {};
    // The icon has copies of the two bitmaps, which go when this returns.
    ICONINFO iconInfo{};
    iconInfo.fIcon = TRUE;
    iconInfo.hbmMask = mask.get();
    iconInfo.hbmColor = color.get();
    return IconHandle(CreateIconIndirect(&iconInfo));
}

IconId Win32Platform::createIcon(const Image& image) {
    IconHandle icon = iconFrom(image);
    return icon ? m_icons.add(std::move(icon)) : 0;
}

void Win32Platform::destroyIcon(IconId id) {
    m_icons.erase(id);
}

bool Win32Platform::notifyIcon(DWORD action, WindowData& data, IconId icon,
                               const GbkText& tipText) {
    NOTIFYICONDATAW record{};
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = data.hwnd;
    record.uID = kTrayIconNumber;
    if (action != NIM_DELETE) {
        record.uFlags = kTrayFlags;
        record.uCallbackMessage = kTrayCallback;
        const IconHandle* found = m_icons.find(icon);
        record.hIcon = found ? found->get() : nullptr;
        // The tip in UTF-16, so that it reads right whatever the system's ANSI code page.
        std::wstring tip = gbkToWide(tipText);
        tip.copy(record.szTip, (std::min)(tip.size(), kTipCharacters - 1));
    }
    return Shell_NotifyIconW(action, &record) != FALSE;
}

bool Win32Platform::trayAdd(WindowId window, IconId icon, const GbkText& tip) {
    WindowData* data = find(window);
    if (!data) return false;
    const bool added = notifyIcon(NIM_ADD, *data, icon, tip);
    if (added) data->inTray = true;
    return added;
}

bool Win32Platform::trayModify(WindowId window, IconId icon, const GbkText& tip) {
    WindowData* data = find(window);
    return data && notifyIcon(NIM_MODIFY, *data, icon, tip);
}

void Win32Platform::trayDelete(WindowId window) {
    WindowData* data = find(window);
    if (!data) return;
    notifyIcon(NIM_DELETE, *data, 0, {});
    data->inTray = false;
}

}  // namespace bs
