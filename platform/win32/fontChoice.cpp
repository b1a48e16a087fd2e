#include "platform/win32/fontChoice.h"

#include <windows.h>

#include <map>
#include <vector>

#include "platform/win32/gdiHandles.h"
#include "platform/win32/wideText.h"

namespace bs {

namespace {

// Microsoft YaHei comes with every Windows since Vista, whatever its language; SimSun only with
// the Chinese ones. WenQuanYi Micro Hei and Noto Sans CJK are what Linux desktops, and so Wine,
// usually have.
const wchar_t* const kFallbacks[] = {
    L"Microsoft YaHei",     L"\u5FAE\u8F6F\u96C5\u9ED1", L"SimSun", L"\u5B8B\u4F53",
    L"WenQuanYi Micro Hei", L"Noto Sans CJK SC",         L"Tahoma"};

// Chinese fonts carry an English and a Chinese family name; either may be the one installed.
const std::pair<const wchar_t*, const wchar_t*> kOtherNames[] = {
    {L"\u5FAE\u8F6F\u96C5\u9ED1", L"Microsoft YaHei"},
    {L"\u5B8B\u4F53", L"SimSun"},
    {L"\u9ED1\u4F53", L"SimHei"},
    {L"\u6587\u6CC9\u9A7F\u5FAE\u7C73\u9ED1", L"WenQuanYi Micro Hei"},
};

int CALLBACK foundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(const std::wstring& family) {
    if (family.empty() || family.size() >= LF_FACESIZE) return false;
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    family.copy(query.lfFaceName, family.size());
    bool found = false;
    EnumFontFamiliesExW(ScreenDc().get(), &query, foundFamily, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

std::wstring chooseFontFamily(const Utf8Text& family) {
    static std::map<std::string, std::wstring> chosen;
    if (auto known = chosen.find(family.bytes()); known != chosen.end()) return known->second;

    std::vector<std::wstring> candidates;
    std::wstring named = utf8ToWide(family);
    if (!named.empty()) {
        candidates.push_back(named);
        for (const auto& [chinese, english] : kOtherNames) {
            if (named == chinese) candidates.push_back(english);
            if (named == english) candidates.push_back(chinese);
        }
    }
    candidates.insert(candidates.end(), std::begin(kFallbacks), std::end(kFallbacks));
    std::wstring result;
    for (const std::wstring& candidate : candidates) {
        if (installed(candidate)) {
            result = candidate;
            break;
        }
    }
    chosen.emplace(family.bytes(), result);
    return result;
}

}  // namespace bs
