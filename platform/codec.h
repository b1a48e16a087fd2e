#pragma once

#include "platform/text.h"

// Conversions between the run time's code page 936 (GBK) texts and UTF-8, used only where a text
// crosses to the desktop or to a person (display, typing, dumps), or comes from the template.
// Each backend provides them.
namespace bs {

// A trailing lone lead byte is dropped; a byte sequence that is not GBK becomes U+FFFD.
Utf8Text gbkToUtf8(const GbkText& text);
// A character that GBK cannot hold becomes '?'; invalid UTF-8 bytes become '?'.
GbkText utf8ToGbk(const Utf8Text& text);

}  // namespace bs
