#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bs {

// Length of the well-formed UTF-8 sequence at the start of text, or 0 if it does not start with
// one (overlong forms, surrogates and code points above U+10FFFF are not well-formed). Both
// codecs check UTF-8 themselves, so each broken byte becomes exactly one '?'.
inline size_t wellFormedUtf8Length(std::string_view text) {
    const auto byte = [&](size_t i) { return i < text.size() ? uint8_t(text[i]) : uint8_t(0); };
    const auto inRange = [](uint8_t c, uint8_t low, uint8_t high) { return c >= low && c <= high; };
    const uint8_t b0 = byte(0);
    if (b0 < 0x80) return text.empty() ? 0 : 1;
    if (inRange(b0, 0xC2, 0xDF)) return inRange(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (inRange(b0, 0xE0, 0xEF)) {
        const uint8_t low = b0 == 0xE0 ? 0xA0 : 0x80;
        const uint8_t high = b0 == 0xED ? 0x9F : 0xBF;
        return inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (inRange(b0, 0xF0, 0xF4)) {
        const uint8_t low = b0 == 0xF0 ? 0x90 : 0x80;
        const uint8_t high = b0 == 0xF4 ? 0x8F : 0xBF;
        return inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) &&
                       inRange(byte(3), 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

// Length of the longest well-formed UTF-8 stretch at the start of text.
inline size_t wellFormedUtf8Prefix(std::string_view text) {
    size_t length = 0;
    while (length < text.size()) {
        const size_t next = wellFormedUtf8Length(text.substr(length));
        if (next == 0) break;
        length += next;
    }
    return length;
}

}  // namespace bs
