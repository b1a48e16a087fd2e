// Text to number and number to text, on any bytes as a code page 936 text:
// - a text never reads as NaN;
// - a finite number, written and read back, is written as the same text again (infinity is
//   written 1.#INF, which reads back as 1, so it is left out);
// - what is written has the shape "%.13g" gives, with a three-digit exponent;
// - plain ASCII decimal text (digits, signs, points, e or E, blanks) reads as strtod reads it;
// - the full-width spelling of a text reads as the text does.
// The first eight bytes also go through as the bits of a double, to reach every magnitude.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/textNumber.h"
#include "tests/fuzz/fuzzCheck.h"

namespace {

using bs::fuzz::require;

bool sameNumber(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// Printable ASCII in its full-width form, a blank as the ideographic space, as an input method in
// full-width mode types them. A byte of 0x80 or above starts a two-byte character, kept as it is.
std::string fullWidth(std::string_view text) {
    std::string wide;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = uint8_t(text[i]);
        if (c >= 0x80) {
            wide += text.substr(i, 2);
            ++i;
        } else if (c == ' ') {
            wide += "\xA1\xA1";
        } else if (c > ' ' && c < 0x7F) {
            wide += char(0xA3);
            wide += char(c + 0x80);
        } else {
            wide += char(c);
        }
    }
    return wide;
}

bool plainDecimal(std::string_view text) {
    for (char c : text) {
        if (c == '\0' || !std::strchr("0123456789+-.eE \t\n\v\f\r", c)) return false;
    }
    return true;
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// "%.13g" with a three-digit exponent: at most 13 significant digits, no trailing zeros after the
// point, the exponent form only below 1e-4 or from 1e13 on, with one digit before the point.
bool writtenByTheRules(std::string_view text) {
    if (text == "0") return true;
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    std::string_view mantissa = text;
    int exponent = 0;
    const size_t e = text.find('e');
    if (e != std::string_view::npos) {
        const std::string_view power = text.substr(e + 1);
        if (power.size() != 4 || (power[0] != '+' && power[0] != '-') || !digit(power[1]) ||
            !digit(power[2]) || !digit(power[3])) {
            return false;
        }
        exponent = std::atoi(std::string(power.substr(1)).c_str()) * (power[0] == '-' ? -1 : 1);
        if (exponent >= -4 && exponent < 13) return false;
        mantissa = text.substr(0, e);
        if (mantissa.empty() || mantissa[0] == '0' || (mantissa.size() > 1 && mantissa[1] != '.')) {
            return false;
        }
    }
    const size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
    if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) {
        return false;
    }
    size_t significant = 0;
    bool leading = true;
    for (char c : std::string(whole) + std::string(fraction)) {
        if (!digit(c)) return false;
        leading = leading && c == '0';
        if (!leading) ++significant;
    }
    if (e == std::string_view::npos &&
        (whole.size() > 13 || (whole == "0" && fraction.substr(0, 4) == "0000"))) {
        return false;
    }
    return significant >= 1 && significant <= 13;
}

void checkWritten(double value) {
    if (!std::isfinite(value)) return;
    const bs::GbkText text = bs::numberToText(value);
    require(writtenByTheRules(text.bytes()), "a number is written in the shape of %.13g");
    require(bs::numberToText(bs::textToNumber(text)) == text,
            "a finite number written and read back is written the same again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = bs::textToNumber(bs::GbkText(text));
    require(!std::isnan(value), "a text never reads as NaN");
    checkWritten(value);
    require(sameNumber(bs::textToNumber(bs::GbkText(fullWidth(text))), value),
            "the full-width spelling reads as the text does");
    if (plainDecimal(text)) {
        require(sameNumber(value, std::strtod(text.c_str(), nullptr)),
                "plain decimal text reads as strtod reads it");
    }
    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        checkWritten(bits);
    }
    return 0;
}
