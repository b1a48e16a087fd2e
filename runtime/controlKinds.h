#pragma once

#include <span>
#include <string_view>

#include "kit/kindDescriptor.h"

namespace bs {

// Every control kind a template may name.
std::span<const KindDescriptor* const> controlKinds();
// nullptr for a name no control kind has, the window's own included.
const KindDescriptor* findControlKind(std::string_view name);

}  // namespace bs
