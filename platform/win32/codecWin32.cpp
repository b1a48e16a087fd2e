// Code page 936 <-> UTF-8 through the system's own tables, by way of UTF-16: the same tables that
// every "A" call of Windows reads code page 936 with. Windows maps the user-defined areas of the
// code page (and the lone byte 0xFF) to private-use code points; they hold no character that a
// person could read, so, as on the other backends, they count as no character here.
#include <windows.h>

#include <cstdint>

#include "platform/codec.h"
#include "platform/utf8.h"
#include "platform/win32/wideText.h"

namespace bs {

namespace {

constexpr UINT kCodePage = 936;
constexpr wchar_t kReplacement = 0xFFFD;

bool inRange(unsigned value, unsigned low, unsigned high) {
    return value >= low && value <= high;
}

bool isPrivateUse(wchar_t c) {
    return inRange(c, 0xE000, 0xF8FF);
}

bool isLeadByte(uint8_t c) {
    return inRange(c, 0x81, 0xFE);
}

bool isTrailByte(uint8_t c) {
    return inRange(c, 0x40, 0xFE) && c != 0x7F;
}

// The one character the bytes make in code page 936, or nothing when they make none.
bool decodeOne(const char* bytes, int length, wchar_t& out) {
    wchar_t buffer[2];
    int made = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, length, buffer, 2);
    if (made != 1 || isPrivateUse(buffer[0])) return false;
    out = buffer[0];
    return true;
}

std::wstring decodeWhole(std::string_view gbk) {
    if (gbk.empty()) return {};
    int length = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, gbk.data(), int(gbk.size()),
                                     nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, gbk.data(), int(gbk.size()), wide.data(),
                        length);
    return wide;
}

void appendEncoded(std::wstring_view run, std::string& out) {
    if (run.empty()) return;
    // No best fit: a character the code page lacks becomes '?' instead of a look-alike.
    int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, run.data(), int(run.size()),
                                     nullptr, 0, "?", nullptr);
    if (length <= 0) {
        out.append(run.size(), '?');
        return;
    }
    size_t start = out.size();
    out.resize(start + size_t(length));
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, run.data(), int(run.size()),
                        out.data() + start, length, "?", nullptr);
}

std::wstring decodeGbk(std::string_view gbk) {
    // Almost every text is well formed: one call converts it.
    std::wstring whole = decodeWhole(gbk);
    if (!whole.empty()) {
        bool clean = true;
        for (wchar_t c : whole) clean = clean && !isPrivateUse(c);
        if (clean) return whole;
    }
    std::wstring out;
    out.reserve(gbk.size());
    size_t i = 0;
    while (i < gbk.size()) {
        const auto lead = uint8_t(gbk[i]);
        if (lead < 0x80) {
            out.push_back(wchar_t(lead));
            ++i;
            continue;
        }
        wchar_t c = 0;
        if (!isLeadByte(lead)) {
            out.push_back(decodeOne(&gbk[i], 1, c) ? c : kReplacement);
            ++i;
            continue;
        }
        if (i + 1 == gbk.size()) break;  // half a character at the end
        const auto trail = uint8_t(gbk[i + 1]);
        if (isTrailByte(trail) && decodeOne(&gbk[i], 2, c)) {
            out.push_back(c);
            i += 2;
            continue;
        }
        // An unknown pair is one character; an ASCII byte behind a lead byte is read again on its
        // own, so that a broken character cannot swallow the letter or digit after it.
        out.push_back(kReplacement);
        i += inRange(trail, 0x80, 0xFE) ? 2 : 1;
    }
    return out;
}

std::string encodeGbk(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size() * 2);
    size_t runStart = 0;
    for (size_t i = 0; i < wide.size(); ++i) {
        const wchar_t c = wide[i];
        const bool surrogate = inRange(c, 0xD800, 0xDFFF);
        if (!surrogate && !isPrivateUse(c)) continue;
        appendEncoded(wide.substr(runStart, i - runStart), out);
        out.push_back('?');
        // A pair of surrogates is one character beyond the code page.
        if (inRange(c, 0xD800, 0xDBFF) && i + 1 < wide.size() &&
            inRange(wide[i + 1], 0xDC00, 0xDFFF)) {
            ++i;
        }
        runStart = i + 1;
    }
    appendEncoded(wide.substr(runStart), out);
    return out;
}

std::wstring decodeUtf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

std::string encodeUtf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr,
                                     nullptr);
    if (length <= 0) return {};
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

}  // namespace

std::wstring gbkToWide(const GbkText& text) {
    return decodeGbk(text.bytes());
}

GbkText wideToGbk(std::wstring_view wide) {
    return GbkText(encodeGbk(wide));
}

std::wstring utf8ToWide(const Utf8Text& text) {
    return decodeUtf8(text.bytes());
}

Utf8Text gbkToUtf8(const GbkText& text) {
    return Utf8Text(encodeUtf8(decodeGbk(text.bytes())));
}

GbkText utf8ToGbk(const Utf8Text& text) {
    std::string_view utf8 = text.bytes();
    std::string out;
    out.reserve(utf8.size());
    // Only well-formed stretches reach the system; each broken byte becomes one '?'.
    while (!utf8.empty()) {
        const size_t goodLength = wellFormedUtf8Prefix(utf8);
        out += encodeGbk(decodeUtf8(utf8.substr(0, goodLength)));
        utf8.remove_prefix(goodLength);
        if (!utf8.empty()) {
            out.push_back('?');
            utf8.remove_prefix(1);
        }
    }
    return GbkText(std::move(out));
}

}  // namespace bs
