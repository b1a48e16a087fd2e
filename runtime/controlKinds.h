#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/control.h"

namespace bs {

// The kinds a template may name, with the table of settings each takes.
struct ControlKind {
    std::string_view name;
    std::unique_ptr<Control> (*create)(ControlHost& host, uint32_t number, std::string name);
    const PropertyTable& (*properties)();
};

const ControlKind* findControlKind(std::string_view name);

// The window's own kind name in templates.
constexpr std::string_view kWindowKindName = "窗口";
const PropertyTable& windowProperties();

// How many integers an event passes to its handler.
int eventArgumentCount(std::string_view kind, int32_t event);

}  // namespace bs
