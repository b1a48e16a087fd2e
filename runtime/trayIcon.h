#pragma once

#include <optional>
#include <span>

#include "platform/text.h"

namespace bs {

class Window;

// The tip field holds 64 bytes ending in a NUL; a longer tip is cut after this many bytes.
constexpr size_t kTrayTipBytes = 62;

void setWindowTrayIcon(Window& window, std::optional<std::span<const uint8_t>> icon,
                       std::optional<GbkText> tip);
// Removes the window's icon, if it has one.
void removeTrayIcon(Window& window);
// The notification area went away: a window hidden in it comes back minimised.
void trayIconLost(Window& window);
// Puts the window's icon back after the notification area was recreated.
void restoreTrayIcon(Window& window);

}  // namespace bs
