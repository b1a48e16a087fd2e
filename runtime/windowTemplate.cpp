/*
 * Turns a JSON template into TemplateSet values, then binds each event to a handler function.
 * parseTemplate checks the top level and hands each window to parseWindow, which hands each
 * control to parseControl; all of them read fields through small checked readers that throw a
 * TemplateError whose text is a path such as "windows[0] (main).controls[2] (ok).number: expected
 * a text". Window-wide checks run only after every control is read: unique numbers and names,
 * parents that exist, and no parent cycles. resolveHandlers runs on an already parsed set and
 * fills each binding's handler pointer, which is null until then.
 */
#include "runtime/windowTemplate.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/codec.h"
#include "runtime/controlKinds.h"
#include "runtime/windowKind.h"

namespace bs {

namespace {

// Settings apply in the order the template writes them, so a load always runs the same way; no
// setter relies on another having run first.
using json = nlohmann::ordered_json;

// Because fail never returns, a function that must return a value can end with it, as settingValue
// does.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw TemplateError(where + ": " + what);
}

// Returns a reference into object; a missing key fails with the key in quotes.
const json& field(const json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) fail(where, std::string("missing \"") + key + "\"");
    return *found;
}

// Any key outside the list fails, so a misspelt field is reported rather than ignored; whether
// listed keys are present is checked separately by field.
void onlyKeys(const json& object, std::initializer_list<std::string_view> keys,
              const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            fail(where, "unknown field \"" + key + "\"");
        }
    }
}

std::string text(const json& value, const std::string& where) {
    if (!value.is_string()) fail(where, "expected a text");
    return value.get<std::string>();
}

int32_t integer(const json& value, const std::string& where) {
    if (!value.is_number_integer()) fail(where, "expected an integer");
    // Read as 64 bits and then range checked, so a JSON integer such as 3000000000 fails as out of
    // range instead of wrapping.
    auto number = value.get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) fail(where, "out of range");
    return int32_t(number);
}

// Control numbers are written in hexadecimal, as "0x16010003".
uint32_t number(const json& value, const std::string& where) {
    std::string written = text(value, where);
    // A length from 3 to 10 means "0x" plus one to eight digits, so the result fits in 32 bits:
    // "0x" alone and "0x123456789" both fail. The prefix must be a lower-case "0x", while the
    // digits may be either case.
    if (written.size() < 3 || written.size() > 10 || written.compare(0, 2, "0x") != 0) {
        fail(where, "expected a number like 0x16010003");
    }
    uint32_t result = 0;
    for (char c : written.substr(2)) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                : -1;
        if (digit < 0) fail(where, "expected a number like 0x16010003");
        // For example, "0x1A" gives 1 after the first digit, then 1 * 16 + 10 = 26.
        result = result * 16 + uint32_t(digit);
    }
    return result;
}

// A setting's value: an integer, a boolean, a text or a colour as [r, g, b]. A text stays in UTF-8
// for a row that takes it so, and is converted to the run time's code page for any other.
SettingValue settingValue(const json& value, const PropertyEntry& row, const std::string& where) {
    // true is stored as 1 and false as 0.
    if (value.is_boolean()) return Value(int32_t(value.get<bool>() ? 1 : 0));
    if (value.is_number_integer()) return Value(integer(value, where));
    if (value.is_string()) {
        Utf8Text text(value.get<std::string>());
        if (row.takesUtf8()) return text;
        return Value(utf8ToGbk(text));
    }
    if (value.is_array() && value.size() == 3) {
        int32_t parts[3];
        for (size_t i = 0; i < 3; ++i) {
            parts[i] = integer(value[i], where);
            if (parts[i] < 0 || parts[i] > 255) fail(where, "colour part out of range");
        }
        // Red goes in the low byte: [255, 128, 0] gives 255 | 128 << 8 | 0 = 0x0080FF.
        return Value(int32_t(parts[0] | parts[1] << 8 | parts[2] << 16));
    }
    // Every other shape fails here: a float, null, an object, or an array whose length is not
    // three.
    fail(where, "unsupported value");
}

Settings settings(const json& object, const PropertyTable& table, const std::string& where) {
    Settings result;
    if (!object.is_object()) fail(where, "expected an object");
    for (const auto& [key, value] : object.items()) {
        // The lookup uses the kind's own table, so a setting that another kind knows still fails
        // here, and a value's errors name the path extended by its key.
        const PropertyEntry* row = table.byName(key);
        if (!row) fail(where, "unknown setting \"" + key + "\"");
        result.emplace_back(key, settingValue(value, *row, where + "." + key));
    }
    return result;
}

std::map<int32_t, EventBinding> events(const json& object, const std::string& where) {
    std::map<int32_t, EventBinding> result;
    if (!object.is_object()) fail(where, "expected an object");
    for (const auto& [key, value] : object.items()) {
        int32_t event = 0;
        // from_chars must consume the whole key: "3" passes, while "3a", " 3", "+3" and "-1" fail.
        // "3" and "03" both give 3, so the later key's non-empty binding replaces the earlier one.
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), event);
        if (error != std::errc() || end != key.data() + key.size() || event < 0) {
            fail(where, "event \"" + key + "\" is not a number");
        }
        std::string handler = text(value, where + "." + key);
        // An empty binding is allowed: the event then has no handler.
        if (!handler.empty()) result[event] = EventBinding{handler, nullptr};
    }
    return result;
}

Rect place(const json& value, const std::string& where) {
    // The order is left, top, width, height; signs and sizes are not checked.
    if (!value.is_array() || value.size() != 4) fail(where, "expected [left, top, width, height]");
    return Rect{integer(value[0], where), integer(value[1], where), integer(value[2], where),
                integer(value[3], where)};
}

ControlTemplate parseControl(const json& object, const std::string& where) {
    if (!object.is_object()) fail(where, "expected an object");
    onlyKeys(object, {"name", "kind", "number", "parent", "page", "place", "settings", "events"},
             where);
    ControlTemplate control;
    control.name = text(field(object, "name", where), where + ".name");
    // Errors from here on carry the control's name; errors in the name itself can only name the
    // list position.
    std::string at = where + " (" + control.name + ")";
    std::string kind = text(field(object, "kind", at), at + ".kind");
    // findControlKind gives null for an unknown kind; the pointer is needed below for the settings
    // table and later by resolveHandlers.
    control.kind = findControlKind(kind);
    if (!control.kind) fail(at + ".kind", "unknown kind \"" + kind + "\"");
    control.number = number(field(object, "number", at), at + ".number");
    if (object.contains("parent")) control.parent = text(object["parent"], at + ".parent");
    if (object.contains("page")) control.page = integer(object["page"], at + ".page");
    control.place = place(field(object, "place", at), at + ".place");
    if (object.contains("settings")) {
        // Settings are checked against the control kind's table, which is why the kind must be
        // resolved before this step.
        control.settings = settings(object["settings"], control.kind->properties, at + ".settings");
    }
    if (object.contains("events")) control.events = events(object["events"], at + ".events");
    return control;
}

WindowTemplate parseWindow(const json& object, const std::string& where) {
    if (!object.is_object()) fail(where, "expected an object");
    onlyKeys(object, {"name", "kind", "number", "settings", "events", "controls"}, where);
    WindowTemplate window;
    window.name = text(field(object, "name", where), where + ".name");
    std::string at = where + " (" + window.name + ")";
    std::string kind = text(field(object, "kind", at), at + ".kind");
    // Only the one window kind is accepted.
    if (kind != WindowKind::kName) fail(at + ".kind", "unknown window kind \"" + kind + "\"");
    window.number = number(field(object, "number", at), at + ".number");
    if (object.contains("settings")) {
        window.settings =
            settings(object["settings"], WindowKind::descriptor().properties, at + ".settings");
    }
    if (object.contains("events")) window.events = events(object["events"], at + ".events");
    const json& controls = field(object, "controls", at);
    if (!controls.is_array()) fail(at + ".controls", "expected a list");
    // Numbers and names only need to be unique within one window; the same control number may
    // appear in another window.
    std::set<uint32_t> numbers;
    std::set<std::string> names;
    for (size_t i = 0; i < controls.size(); ++i) {
        ControlTemplate control =
            parseControl(controls[i], at + ".controls[" + std::to_string(i) + "]");
        if (!numbers.insert(control.number).second) {
            fail(at, "duplicate control number of " + control.name);
        }
        if (!names.insert(control.name).second) fail(at, "duplicate control name " + control.name);
        window.controls.push_back(std::move(control));
    }
    // This runs after every control is collected, so a parent may be listed after its child.
    for (const ControlTemplate& control : window.controls) {
        if (!control.parent.empty() && !names.count(control.parent)) {
            fail(at, "parent \"" + control.parent + "\" of " + control.name + " does not exist");
        }
        // A control that names itself is caught here; longer cycles are caught by the walk below.
        if (control.parent == control.name) fail(at, control.name + " is its own parent");
    }
    // Placing and showing a control walks up through its parents, so every chain of parents
    // must end at the window.
    std::map<std::string_view, std::string_view> parents;
    // The views point into window.controls, which is no longer changed, so they stay valid while
    // these local maps exist.
    for (const ControlTemplate& control : window.controls) parents[control.name] = control.parent;
    std::set<std::string_view> reachWindow;
    for (const ControlTemplate& control : window.controls) {
        std::set<std::string_view> chain;
        // The walk stops at an empty parent, which is the window, or at a name already known to
        // reach it. For a → b, b → a: the chain gets a, then b, and then inserting a again fails.
        for (std::string_view name = control.name; !name.empty() && !reachWindow.count(name);
             name = parents[name]) {
            if (!chain.insert(name).second) {
                fail(at, "the parents of " + control.name + " go round in a circle");
            }
        }
        // Every name on a good chain is remembered, so later controls stop as soon as they meet
        // one of them.
        reachWindow.insert(chain.begin(), chain.end());
    }
    return window;
}

}  // namespace

TemplateSet parseTemplate(std::string_view source) {
    // With exceptions turned off, a syntax error gives a discarded value, which is then reported
    // as a TemplateError.
    json document = json::parse(source.begin(), source.end(), nullptr, false);
    if (document.is_discarded()) fail("template", "not valid JSON");
    if (!document.is_object()) fail("template", "expected an object");
    onlyKeys(document, {"windows"}, "template");
    const json& windows = field(document, "windows", "template");
    if (!windows.is_array()) fail("template.windows", "expected a list");
    TemplateSet result;
    std::set<uint32_t> numbers;
    for (size_t i = 0; i < windows.size(); ++i) {
        WindowTemplate window = parseWindow(windows[i], "windows[" + std::to_string(i) + "]");
        // Window numbers must be unique across the whole set.
        if (!numbers.insert(window.number).second) fail("template", "duplicate window number");
        result.windows.push_back(std::move(window));
    }
    return result;
}

void resolveHandlers(TemplateSet& templates, const HandlerTable& handlers) {
    auto resolve = [&](std::map<int32_t, EventBinding>& events, const KindDescriptor& kind,
                       const std::string& owner) {
        for (auto& [event, binding] : events) {
            const std::string& name = binding.handlerName;
            // Handlers are found by a linear search for the exact name.
            auto found = std::find_if(handlers.begin(), handlers.end(),
                                      [&](const HandlerEntry& e) { return e.name == name; });
            if (found == handlers.end()) {
                fail(owner, "unknown handler \"" + binding.handlerName + "\"");
            }
            // This relies on the stored function's alternative index equalling the number of
            // arguments it takes: index 0 takes none, and index 1 suits the tray event, which
            // passes one.
            if (int(found->function.index()) != kind.argumentCount(event)) {
                fail(owner, "handler \"" + binding.handlerName + "\" does not take the " +
                                "arguments of event " + std::to_string(event));
            }
            // The pointer refers into handlers, so that table must outlive any use of the
            // bindings.
            binding.handler = &found->function;
        }
    };
    for (WindowTemplate& window : templates.windows) {
        // Window bindings are checked against the window kind, and control bindings against each
        // control's own kind.
        resolve(window.events, WindowKind::descriptor(), window.name);
        for (ControlTemplate& control : window.controls) {
            resolve(control.events, *control.kind, control.name);
        }
    }
}

}  // namespace bs
