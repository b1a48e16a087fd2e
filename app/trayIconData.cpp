/*
 * Looks up the icon file's bytes among the run time's resources, by name.
 */
#include "app/trayIconData.h"

#include "runtime/resources.h"

namespace bs {

std::span<const uint8_t> trayIconData() {
    return resourceData("icon/blink-sentinel.ico");
}

}  // namespace bs
