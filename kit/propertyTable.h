#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "kit/value.h"
#include "platform/codec.h"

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

// A setting as the template gives it: a value as the property calls pass it, or, for a row that
// takes a UTF-8 text, that text as the template spells it.
using SettingValue = std::variant<Value, Utf8Text>;

// Property calls pass texts in code page 936. A row whose setter takes a UTF-8 text (the name of
// a resource or a font) converts them, and takes a template's text unconverted through setUtf8.
struct PropertyEntry {
    int32_t number;  // or kSettingOnly
    std::string_view name;
    Value (*get)(const PropertyHolder&);
    void (*set)(PropertyHolder&, const Value&);
    void (*setUtf8)(PropertyHolder&, const Utf8Text&) = nullptr;  // rows of UTF-8 texts only

    bool takesUtf8() const { return setUtf8 != nullptr; }
    void load(PropertyHolder& holder, const SettingValue& value) const {
        if (const auto* text = std::get_if<Utf8Text>(&value)) {
            setUtf8(holder, *text);
        } else {
            set(holder, std::get<Value>(value));
        }
    }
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
    } else if constexpr (std::is_same_v<T, Utf8Text>) {
        return utf8ToGbk(value);
    } else {
        static_assert(std::is_same_v<T, GbkText>, "a property is a number, a colour or a text");
        return value;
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
    } else if constexpr (std::is_same_v<T, Utf8Text>) {
        return gbkToUtf8(valueToText(value));
    } else {
        static_assert(std::is_same_v<T, GbkText>, "a property is a number, a colour or a text");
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
// The setter's argument says what the setting is: a number, a colour, a code page 936 text
// (GbkText) or a UTF-8 one (Utf8Text).
template <auto Getter, auto Setter>
PropertyEntry property(int32_t number, std::string_view name) {
    using C = typename detail::Setter<decltype(Setter)>::Class;
    using Argument = typename detail::Setter<decltype(Setter)>::Argument;
    PropertyEntry entry{number, name,
                        [](const PropertyHolder& holder) -> Value {
                            return detail::toValue((static_cast<const C&>(holder).*Getter)());
                        },
                        [](PropertyHolder& holder, const Value& value) {
                            (static_cast<C&>(holder).*Setter)(detail::fromValue<Argument>(value));
                        }};
    if constexpr (std::is_same_v<Argument, Utf8Text>) {
        entry.setUtf8 = [](PropertyHolder& holder, const Utf8Text& text) {
            (static_cast<C&>(holder).*Setter)(text);
        };
    }
    return entry;
}

}  // namespace bs
