#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"

// How the program's shell and message-box calls, with their numeric codes, become the named
// requests that a desktop carries out.
namespace bs {

// Whether an address is one the desktop may open: an http or https address with a host, and no
// blank or control character anywhere in it.
bool isWebAddress(std::string_view address);

// verb: 0 the default verb, 4 open; the others (1 edit, 2 explore, 3 find, 5 print) are refused.
// show: 1 hide, 2 normal, 3 minimised, 4 maximised, 5 show without activating, 6 minimise
// (anything else: normal). Refused requests give nothing.
std::optional<ShellRequest> webShellRequest(int32_t verb, const GbkText& file,
                                            std::optional<GbkText> parameters,
                                            std::optional<GbkText> directory,
                                            std::optional<int32_t> show);

// flags: the button set in the low four bits, the icon in the next four.
MessageBoxRequest messageBoxRequest(const GbkText& text, int32_t flags, const GbkText& caption);

}  // namespace bs
