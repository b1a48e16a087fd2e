#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "kit/propertyTable.h"

namespace bs {

class Control;
class ControlHost;

// An event a kind fires, with how many integers it passes to its handler.
struct EventSpec {
    int32_t number;
    int argumentCount;
};

// Everything a template and the property calls know of a kind, declared once beside its class:
// the name templates use, the table of its properties by number and by setting name, and the
// events it fires. The window's own kind has no create function: a window is no control.
struct KindDescriptor {
    std::string_view name;
    const PropertyTable& properties;
    std::span<const EventSpec> events;
    std::unique_ptr<Control> (*create)(ControlHost& host, uint32_t number,
                                       std::string name) = nullptr;

    // An event the kind does not list passes no arguments.
    int argumentCount(int32_t event) const {
        for (const EventSpec& spec : events) {
            if (spec.number == event) return spec.argumentCount;
        }
        return 0;
    }
};

// The descriptor of a control kind C, whose facts struct gives kName and kEvents.
template <class C>
KindDescriptor controlKind(const PropertyTable& properties) {
    return KindDescriptor{
        C::kName, properties, C::kEvents, [](ControlHost& host, uint32_t number, std::string name) {
            return std::unique_ptr<Control>(std::make_unique<C>(host, number, std::move(name)));
        }};
}

}  // namespace bs
