#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace bs {

// The program's event handlers by the names the window template binds. A handler takes the
// arguments its event passes: none, one integer or two.
using Handler0 = void (*)();
using Handler1 = void (*)(int32_t);
using Handler2 = void (*)(int32_t, int32_t);
using HandlerFunction = std::variant<Handler0, Handler1, Handler2>;

struct HandlerEntry {
    std::string_view name;
    HandlerFunction function;
};

using HandlerTable = std::vector<HandlerEntry>;

}  // namespace bs
