#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

// The backend's one crossing between the run time's texts and the UTF-16 of the wide Windows
// calls. Every text the program shows goes through here once and then only through "W"
// functions, so it reads the same whatever the system's ANSI code page is. The rules are those of
// platform/codec.h: a trailing lone lead byte is dropped, bytes that are no character become
// U+FFFD, and a character code page 936 cannot hold becomes '?'.
namespace bs {

std::wstring gbkToWide(const GbkText& text);
GbkText wideToGbk(std::wstring_view wide);
std::wstring utf8ToWide(const Utf8Text& text);

}  // namespace bs
