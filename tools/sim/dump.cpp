/*
 * Turns the headless desktop's state and the main window's controls into one compact JSON line for
 * the simulator's dump command. dumpState reads window geometry, control texts and colours, the
 * tray icon, shell requests, message boxes and the last painted draw calls, and passes each piece
 * through the small converters below. Ordered JSON keeps keys in the order they are set, so each
 * dump lists its fields in the same sequence. The desktop and the window are only read.
 */
#include "tools/sim/dump.h"

#include <nlohmann/json.hpp>

#include "kit/comboBox.h"
#include "kit/label.h"
#include "kit/pictureBox.h"
#include "kit/superButton.h"
#include "kit/tabControl.h"
#include "platform/codec.h"
#include "runtime/timerControl.h"
#include "runtime/window.h"

namespace bs {

namespace {

using Json = nlohmann::ordered_json;

// A run-time text as a person reads it.
std::string readable(const GbkText& text) {
    // Run-time texts are GBK bytes, so they are converted to UTF-8 to become JSON strings that a
    // person can read.
    return gbkToUtf8(text).bytes();
}

// Geometry, visibility and topmost come from the desktop's record for the window's native id,
// while the minimized or maximized state comes from the window object itself.
Json windowFields(const HeadlessPlatform& desktop, const Window& window) {
    const HeadlessPlatform::WindowRecord* record = desktop.window(window.nativeId());
    Json fields = Json::object();
    fields["left"] = record->rect.left;
    fields["top"] = record->rect.top;
    fields["width"] = record->rect.width;
    fields["height"] = record->rect.height;
    fields["visible"] = record->visible;
    fields["state"] = window.windowState();
    fields["topmost"] = record->topmost;
    fields["active"] = desktop.activeWindow() == window.nativeId();
    const auto& order = desktop.zOrder();
    // The position in the desktop's stacking order is the distance from its first entry; a window
    // missing from the order gets the order's length.
    fields["zIndex"] = std::find(order.begin(), order.end(), window.nativeId()) - order.begin();
    fields["taskbar"] = desktop.inTaskbar(window.nativeId());
    return fields;
}

// The Windows show command a shell request's show state stands for.
int32_t showCommandNumber(ShellShow show) {
    // Normal breaks out of the switch to share the final return of 1, which also covers any value
    // the cases don't name.
    switch (show) {
        case ShellShow::Hide:
            return 0;
        case ShellShow::Normal:
            break;
        case ShellShow::Minimized:
            return 2;
        case ShellShow::Maximized:
            return 3;
        case ShellShow::NoActivate:
            return 8;
        case ShellShow::Minimize:
            return 6;
    }
    return 1;
}

// Rectangles and colours become fixed-order arrays: a rect at 10,20 sized 80 by 30 becomes
// [10,20,80,30].
Json rectJson(Rect rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

Json colorJson(Color color) {
    return {color.r, color.g, color.b, color.a};
}

Json drawCallJson(const DrawCall& call) {
    // Alignment names are picked by the enum's integer value, so their order has to match the
    // enum's declaration order.
    static const char* const kAligns[] = {"left", "center", "right"};
    static const char* const kVAligns[] = {"top", "center", "bottom"};
    Json fields = Json::object();
    switch (call.op) {
        case DrawCall::Op::Fill:
            fields["op"] = "fill";
            fields["rect"] = rectJson(call.target);
            fields["color"] = colorJson(call.color);
            break;
        case DrawCall::Op::Image:
            fields["op"] = "image";
            fields["size"] = {call.imageSize.width, call.imageSize.height};
            // The image's pixels go into the dump in full, so a paint with images can make a very
            // long line.
            fields["pixels"] = call.imagePixels;
            fields["rect"] = rectJson(call.target);
            break;
        case DrawCall::Op::ImagePart:
            fields["op"] = "imagePart";
            fields["size"] = {call.imageSize.width, call.imageSize.height};
            fields["pixels"] = call.imagePixels;
            fields["from"] = rectJson(call.source);
            fields["rect"] = rectJson(call.target);
            break;
        case DrawCall::Op::Text:
            fields["op"] = "text";
            fields["text"] = readable(call.text);
            fields["rect"] = rectJson(call.target);
            fields["color"] = colorJson(call.color);
            fields["font"] = {{"family", call.font.family.bytes()},
                              {"size", call.font.pointSize},
                              {"bold", call.font.bold}};
            // Written as [horizontal, vertical]: centred, top-aligned text gives ["center","top"].
            fields["align"] = {kAligns[int(call.style.hAlign)], kVAligns[int(call.style.vAlign)]};
            fields["wrap"] = call.style.wordWrap;
            break;
    }
    return fields;
}

// The Windows MB_ flags a message box request stands for.
uint32_t messageBoxFlags(const MessageBoxRequest& request) {
    // Buttons fill the low four bits and the icon the bits above them: a button value of 1 with an
    // icon value of 3 gives 1 | 48 = 49.
    return uint32_t(request.buttons) | uint32_t(request.icon) << 4;
}

}  // namespace

// Every key is written on each call, with null, false or an empty value when the window or data is
// missing, so a reader can rely on a fixed shape.
std::string dumpState(const HeadlessPlatform& desktop, const Window* window,
                      std::optional<int32_t> exitCode, const std::vector<DrawCall>* painted) {
    Json dump = Json::object();
    dump["time"] = desktop.nowMs();
    dump["window"] = window ? windowFields(desktop, *window) : Json(nullptr);
    Json texts = Json::object(), colors = Json::object(), shown = Json::array(),
         items = Json::array(), frames = Json::object(), buttons = Json::object();
    Json page = nullptr, period = nullptr;
    if (window) {
        // The page is null both when there is no window and when the window has no tab control.
        if (TabControl* tab = window->tabControl()) page = tab->currentPage();
        for (const auto& control : window->controls()) {
            if (control->isOnScreen()) shown.push_back(control->name());
            // The casts are tried in turn, so a control is recorded under the first kind it
            // matches; controls of other kinds appear only in the shown list.
            if (auto* label = dynamic_cast<const Label*>(control.get())) {
                texts[control->name()] = readable(label->text());
                Color color = label->shownColor();
                // Label colours keep only red, green and blue, unlike colorJson's four values.
                colors[control->name()] = {color.r, color.g, color.b};
            } else if (auto* combo = dynamic_cast<const ComboBox*>(control.get())) {
                texts[control->name()] = readable(combo->text());
                // The items of every combo box go into one flat list, in control order, without
                // the name of their box.
                for (const GbkText& item : combo->items()) items.push_back(readable(item));
            } else if (auto* timer = dynamic_cast<const TimerControl*>(control.get())) {
                // With several timer controls, the last one's period is the one kept.
                period = timer->period();
            } else if (auto* picture = dynamic_cast<const PictureBox*>(control.get())) {
                // This is the frame the picture shows at the desktop's current time, so advancing
                // the clock can change it between dumps.
                frames[control->name()] = picture->frameAt(desktop.nowMs());
            } else if (auto* button = dynamic_cast<const SuperButton*>(control.get())) {
                static const char* const kStates[] = {"normal", "hover", "pressed"};
                buttons[control->name()] = kStates[int(button->look())];
            }
        }
    }
    dump["page"] = page;
    dump["texts"] = texts;
    dump["comboItems"] = items;
    dump["colors"] = colors;
    dump["shown"] = shown;
    dump["timerPeriod"] = period;
    const HeadlessPlatform::TrayRecord* tray =
        window ? desktop.trayIcon(window->nativeId()) : nullptr;
    // Without a tray icon, the tip is an empty string rather than null.
    dump["tray"] = {{"present", tray != nullptr}, {"tip", tray ? readable(tray->tip) : ""}};
    dump["icons"] = desktop.iconCount();
    Json opened = Json::array(), shell = Json::array();
    for (const auto& request : desktop.shellRequests()) {
        opened.push_back(readable(request.file));
        Json parameters = request.parameters ? Json(readable(*request.parameters)) : Json(nullptr);
        // Any verb other than open is written as an empty string.
        shell.push_back({{"verb", request.verb == ShellVerb::Open ? "open" : ""},
                         {"file", readable(request.file)},
                         {"parameters", parameters},
                         {"directory", readable(request.directory)},
                         {"show", showCommandNumber(request.show)}});
    }
    dump["opened"] = opened;
    dump["shell"] = shell;
    Json boxes = Json::array();
    for (const auto& box : desktop.messageBoxes()) {
        boxes.push_back({{"text", readable(box.text)},
                         {"caption", readable(box.caption)},
                         {"flags", messageBoxFlags(box)}});
    }
    dump["messageBoxes"] = boxes;
    dump["frames"] = frames;
    dump["buttons"] = buttons;
    dump["exitCode"] = exitCode ? Json(*exitCode) : Json(nullptr);
    // painted stays null until a paint has been asked for, and is an empty array when that paint
    // drew nothing.
    Json drawn = nullptr;
    if (painted) {
        drawn = Json::array();
        for (const DrawCall& call : *painted) drawn.push_back(drawCallJson(call));
    }
    dump["painted"] = drawn;
    // An indent of -1 gives a single line, and invalid UTF-8 in any string is replaced instead of
    // throwing.
    return dump.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace bs
