#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/value.h"

namespace bs {

// Anything with properties: the window and every control. Each kind registers one table of its
// properties once, in its descriptor; the template loader and the property calls only ever go
// through that table.
class PropertyHolder {
public:
    virtual ~PropertyHolder() = default;
};

// The number of a setting the template stores that no property number reaches.
constexpr int32_t kSettingOnly = -1;

struct PropertyEntry {
    int32_t number;  // or kSettingOnly
    std::string_view name;
    Value (*get)(const PropertyHolder&);
    void (*set)(PropertyHolder&, const Value&);
};

class PropertyTable {
public:
    PropertyTable(std::initializer_list<PropertyEntry> entries, const PropertyTable* base = nullptr)
        : m_entries(entries), m_base(base) {}

    const PropertyEntry* byNumber(int32_t number) const {
        for (const PropertyEntry& entry : m_entries) {
            if (entry.number == number && number >= 0) return &entry;
        }
        return m_base ? m_base->byNumber(number) : nullptr;
    }
    const PropertyEntry* byName(std::string_view name) const {
        for (const PropertyEntry& entry : m_entries) {
            if (entry.name == name) return &entry;
        }
        return m_base ? m_base->byName(name) : nullptr;
    }
    // The rows of this table, without those of the table it builds on.
    const std::vector<PropertyEntry>& ownEntries() const { return m_entries; }
    const PropertyTable* base() const { return m_base; }

private:
    std::vector<PropertyEntry> m_entries;
    const PropertyTable* m_base;
};

namespace detail {

template <class T>
Value toValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return int32_t(value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, Color>) {
        return colorToInt(value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return int32_t(value);
    } else {
        return std::string(value);
    }
}

template <class T>
T fromValue(const Value& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return valueToInt(value) != 0;
    } else if constexpr (std::is_same_v<T, Color>) {
        return colorFromInt(valueToInt(value));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return T(valueToInt(value));
    } else {
        return valueToText(value);
    }
}

template <class>
struct Setter;
template <class C, class A>
struct Setter<void (C::*)(A)> {
    using Class = C;
    using Argument = std::remove_cvref_t<A>;
};

}  // namespace detail

// One table row from a getter and a setter of one class:
//   property<&Label::text, &Label::setText>(kText, "text")
template <auto Getter, auto Setter>
PropertyEntry property(int32_t number, std::string_view name) {
    using C = typename detail::Setter<decltype(Setter)>::Class;
    using Argument = typename detail::Setter<decltype(Setter)>::Argument;
    return PropertyEntry{number, name,
                         [](const PropertyHolder& holder) -> Value {
                             return detail::toValue((static_cast<const C&>(holder).*Getter)());
                         },
                         [](PropertyHolder& holder, const Value& value) {
                             (static_cast<C&>(holder).*Setter)(detail::fromValue<Argument>(value));
                         }};
}

}  // namespace bs
