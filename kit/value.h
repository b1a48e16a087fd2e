#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <variant>

#include "platform/geometry.h"
#include "platform/text.h"

namespace bs {

// A property value: an integer or a code page 936 text. Colours travel as integers in the
// 0x00BBGGRR layout, the way the template and the property numbers store them.
using Value = std::variant<int32_t, GbkText>;

inline int32_t valueToInt(const Value& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return *number;
    const std::string& text = std::get<GbkText>(value).bytes();
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return 0;
    if (text[start] == '+') ++start;
    int32_t result = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), result);
    return result;
}

inline GbkText valueToText(const Value& value) {
    if (const auto* text = std::get_if<GbkText>(&value)) return *text;
    return GbkText(std::to_string(std::get<int32_t>(value)));
}

inline int32_t colorToInt(Color color) {
    return int32_t(uint32_t(color.r) | uint32_t(color.g) << 8 | uint32_t(color.b) << 16);
}

inline Color colorFromInt(int32_t value) {
    auto bits = uint32_t(value);
    return Color{uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), 255};
}

}  // namespace bs
