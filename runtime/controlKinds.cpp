#include "runtime/controlKinds.h"

#include <array>

#include "kit/comboBox.h"
#include "kit/label.h"
#include "kit/pictureBox.h"
#include "kit/superButton.h"
#include "kit/tabControl.h"
#include "kit/windowSkin.h"
#include "runtime/timerControl.h"
#include "runtime/window.h"

namespace bs {

namespace {

template <class C>
std::unique_ptr<Control> make(ControlHost& host, uint32_t number, std::string name) {
    return std::make_unique<C>(host, number, std::move(name));
}

template <class C>
ControlKind kind(std::string_view name) {
    return ControlKind{name, &make<C>, &C::properties};
}

const std::array<ControlKind, 7> kKinds{
    kind<TimerControl>("时钟"), kind<WindowSkin>("窗口EX"),   kind<TabControl>("选择夹EX"),
    kind<Label>("标签EX"),      kind<PictureBox>("图片框EX"), kind<SuperButton>("超级按钮EX"),
    kind<ComboBox>("组合框EX"),
};

}  // namespace

const ControlKind* findControlKind(std::string_view name) {
    for (const ControlKind& kind : kKinds) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

const PropertyTable& windowProperties() {
    return Window::properties();
}

int eventArgumentCount(std::string_view kind, int32_t event) {
    if (kind == kWindowKindName && event == Window::kTrayEvent) return 1;
    if (kind == "标签EX" && event == Label::kClickEvent) return 2;
    return 0;
}

}  // namespace bs
