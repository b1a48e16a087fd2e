// The template loader, on any bytes: every fault it finds is a TemplateError (which the run time
// turns into its fatal error), never another exception or a crash; and a template it takes is one
// the windows can be built from: window numbers unique, control names and numbers unique within
// their window, every parent a control of the same window, every chain of parents ending at the
// window.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "runtime/windowTemplate.h"
#include "tests/fuzz/fuzzCheck.h"

namespace {

using bs::fuzz::require;

void checkWindow(const bs::WindowTemplate& window) {
    std::map<std::string_view, std::string_view> parents;
    std::set<uint32_t> numbers;
    for (const bs::ControlTemplate& control : window.controls) {
        require(parents.emplace(control.name, control.parent).second, "control names are unique");
        require(numbers.insert(control.number).second, "control numbers are unique");
    }
    for (const bs::ControlTemplate& control : window.controls) {
        std::string_view name = control.name;
        for (size_t steps = 0; !name.empty(); ++steps) {
            require(steps <= window.controls.size(), "every chain of parents ends at the window");
            const auto parent = parents.find(name);
            require(parent != parents.end(), "every parent is a control of the window");
            name = parent->second;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bs::TemplateSet templates;
    try {
        templates = bs::parseTemplate(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const bs::TemplateError&) {
        return 0;
    }
    std::set<uint32_t> numbers;
    for (const bs::WindowTemplate& window : templates.windows) {
        require(numbers.insert(window.number).second, "window numbers are unique");
        checkWindow(window);
    }
    return 0;
}
