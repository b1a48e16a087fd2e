#pragma once

#include <cstdint>
#include <span>

namespace bs {

// The program icon's ICO file, also the notification-area icon.
std::span<const uint8_t> trayIconData();

}  // namespace bs
