#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/kindDescriptor.h"
#include "kit/propertyTable.h"
#include "platform/geometry.h"
#include "runtime/handlers.h"

namespace bs {

using Settings = std::vector<std::pair<std::string, SettingValue>>;

struct EventBinding {
    std::string handlerName;
    const HandlerFunction* handler = nullptr;  // resolved when the run time starts
};

struct ControlTemplate {
    std::string name;  // UTF-8, as the template spells it
    const KindDescriptor* kind = nullptr;
    uint32_t number = 0;
    std::string parent;  // a control's name, or empty for the window itself
    int32_t page = 0;
    Rect place;
    Settings settings;
    std::map<int32_t, EventBinding> events;
};

struct WindowTemplate {
    std::string name;
    uint32_t number = 0;
    Settings settings;
    std::map<int32_t, EventBinding> events;
    std::vector<ControlTemplate> controls;
};

struct TemplateSet {
    std::vector<WindowTemplate> windows;
};

// Reads a template. A text setting is converted as its property row says: to the run time's code
// page, or, for the names of resources and fonts, kept in UTF-8. Every fault (malformed
// data, an unknown kind or setting, a duplicate number or name, a parent that does not exist,
// parents that go round in a circle) is a TemplateError that names the field.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

TemplateSet parseTemplate(std::string_view json);

// Looks up every binding's handler; an unknown handler name, or a handler whose arguments do not
// match its event, is a TemplateError.
void resolveHandlers(TemplateSet& templates, const HandlerTable& handlers);

}  // namespace bs
