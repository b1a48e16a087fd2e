#pragma once

#include <QFont>

#include "platform/painter.h"

namespace bs {

// The Qt font for a kit font. Sizes are points at the 96 pixels per inch the skin was drawn for,
// so the layout does not change with the X server's idea of its resolution. A missing family,
// and the kit's default (an empty family), fall to 微软雅黑, then WenQuanYi Micro Hei, then any
// installed font that covers Simplified Chinese.
QFont qtFont(const FontSpec& spec);

}  // namespace bs
