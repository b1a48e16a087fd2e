#pragma once

#include <string>

#include "platform/text.h"

namespace bs {

// The installed font family that stands in for the one the template names ("" is the kit's
// default font): the family itself when it is installed, else the first installed of its other
// name and a list of CJK fonts found on Windows and on Linux desktops (Wine). Empty when none of
// them is installed; the caller then takes the system's own default.
std::wstring chooseFontFamily(const Utf8Text& family);

}  // namespace bs
