#pragma once

#include <string>
#include <string_view>

// Conversions between the run time's code page 936 (GBK) texts and UTF-8, used only where a text
// crosses to the desktop or to a person (display, typing, dumps). Each backend provides them.
namespace bs {

// A trailing lone lead byte is dropped; a byte sequence that is not GBK becomes U+FFFD.
std::string gbkToUtf8(std::string_view gbk);
// A character that GBK cannot hold becomes '?'; invalid UTF-8 bytes become '?'.
std::string utf8ToGbk(std::string_view utf8);

}  // namespace bs
