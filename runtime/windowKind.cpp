/*
 * Builds the window kind's description once, on first call: a property table that maps each
 * property number and name to a getter and a setter, plus the kind's name and event list. Rows
 * made with property route to the window's own accessor pair, while rows made with keptSetting
 * only store the value by number in the window and hand it back unchanged. The table and
 * descriptor are function-local statics, so every caller shares one object, and the language makes
 * its first construction thread-safe.
 */
#include "runtime/windowKind.h"

#include "runtime/window.h"

namespace bs {

namespace {

// A setting the run time keeps by its number without acting on it: a number, or with IsText a
// text (code page 936), empty until written.
template <int32_t N, bool IsText = false>
PropertyEntry keptSetting(std::string_view name) {
    // The getter gives kept a default of the setting's own type, and the setter converts any
    // incoming value with valueToText or valueToInt first, so what is stored always has the same
    // type as that default.
    return PropertyEntry{N, name,
                         [](const PropertyHolder& holder) -> Value {
                             // The static_cast requires that rows of this table are only ever
                             // applied to Window holders.
                             return static_cast<const Window&>(holder).kept(
                                 N, IsText ? Value(GbkText()) : Value(int32_t(0)));
                         },
                         [](PropertyHolder& holder, const Value& value) {
                             static_cast<Window&>(holder).keep(
                                 N, IsText ? Value(valueToText(value)) : Value(valueToInt(value)));
                         }};
}

}  // namespace

const KindDescriptor& WindowKind::descriptor() {
    static const PropertyTable table{
        property<&Window::left, &Window::setLeft>(kLeft, "left"),
        property<&Window::top, &Window::setTop>(kTop, "top"),
        property<&Window::width, &Window::setWidth>(kWidth, "width"),
        property<&Window::height, &Window::setHeight>(kHeight, "height"),
        keptSetting<kTag>("tag"),
        property<&Window::visible, &Window::setVisible>(kVisible, "visible"),
        property<&Window::disabled, &Window::setDisabled>(kDisabled, "disabled"),
        keptSetting<kCursor>("cursor"),
        keptSetting<kCaption, true>("caption"),
        keptSetting<kBorder>("border"),
        property<&Window::backColor, &Window::setBackColor>(kBackColor, "backColor"),
        keptSetting<kControlBox>("controlBox"),
        keptSetting<kMaxButton>("maxButton"),
        keptSetting<kMinButton>("minButton"),
        property<&Window::windowState, &Window::setWindowState>(kWindowState, "windowState"),
        property<&Window::movable, &Window::setMovable>(kMovable, "movable"),
        property<&Window::icon, &Window::setIcon>(kIcon, "icon"),
        keptSetting<kEnterMovesFocus>("enterMovesFocus"),
        property<&Window::escCloses, &Window::setEscCloses>(kEscCloses, "escCloses"),
        keptSetting<kF1Help>("f1Help"),
        property<&Window::showInTaskbar, &Window::setShowInTaskbar>(kShowInTaskbar,
                                                                    "showInTaskbar"),
        keptSetting<kShape>("shape"),
        property<&Window::alwaysOnTop, &Window::setAlwaysOnTop>(kAlwaysOnTop, "alwaysOnTop"),
        keptSetting<kClassName, true>("className"),
    };
    // kEvents gives each event's argument count, which resolveHandlers compares with the handler
    // bound to that event.
    static const KindDescriptor kind{kName, table, kEvents};
    return kind;
}

}  // namespace bs
