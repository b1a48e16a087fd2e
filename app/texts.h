#pragma once

#include "platform/text.h"

// The program's own texts in code page 936, the run time's text encoding.
namespace bs {

// "请选择间隔时间"
inline const GbkText kEmptyIntervalMessage{
    "\xc7\xeb\xd1\xa1\xd4\xf1\xbc\xe4\xb8\xf4\xca\xb1\xbc\xe4"};
// "提示 :"
inline const GbkText kEmptyIntervalCaption{"\xcc\xe1\xca\xbe\x20\x3a"};
// "眨眼哨兵 - 双击弹出窗口"
inline const GbkText kTrayTipText{
    "\xd5\xa3\xd1\xdb\xc9\xda\xb1\xf8\x20\x2d\x20\xcb\xab\xbb\xf7\xb5\xaf\xb3\xf6\xb4\xb0\xbf\xda"};

}  // namespace bs
