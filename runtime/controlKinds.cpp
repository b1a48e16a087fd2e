/*
 * Lists the control kinds a template may name and finds one by name. The list is built once, on
 * the first call, and each lookup walks it in order.
 */
#include "runtime/controlKinds.h"

#include <array>

#include "kit/comboBoxKind.h"
#include "kit/labelKind.h"
#include "kit/pictureBoxKind.h"
#include "kit/superButtonKind.h"
#include "kit/tabControlKind.h"
#include "kit/windowSkinKind.h"
#include "runtime/timerKind.h"

namespace bs {

std::span<const KindDescriptor* const> controlKinds() {
    // Every kind declares itself beside its class; this is only the list of them.
    static const std::array<const KindDescriptor*, 7> kinds{
        &TimerKind::descriptor(),    &WindowSkinKind::descriptor(), &TabControlKind::descriptor(),
        &LabelKind::descriptor(),    &PictureBoxKind::descriptor(), &SuperButtonKind::descriptor(),
        &ComboBoxKind::descriptor(),
    };
    return kinds;
}

const KindDescriptor* findControlKind(std::string_view name) {
    for (const KindDescriptor* kind : controlKinds()) {
        // Names compare exactly, byte for byte; when nothing matches, the loop ends and nullptr is
        // returned.
        if (kind->name == name) return kind;
    }
    return nullptr;
}

}  // namespace bs
