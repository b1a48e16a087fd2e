#include "runtime/textNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace bs {

namespace {

// Enough significant digits to write any double exactly: the longest exact decimal expansion of a
// double has 767 of them. Rounding from the exact digits is what makes a 14th digit of exactly 5
// round up, where a correctly rounded 13-digit conversion ("%.13g") would round half to even.
constexpr int kExactDigits = 780;
constexpr int kSignificantDigits = 13;
// Seventeen correctly rounded digits settle the rounding at thirteen unless they show a tie.
constexpr int kCheckDigits = 17;
// Exponent sums are clamped here; anything this far out is infinity or zero either way.
constexpr int64_t kExponentClamp = 1'000'000'000;

bool isBlank(uint8_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D);
}
bool isDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

// People type numbers with the input method still in full-width mode, so the full-width ASCII row
// and a few look-alikes read as their ASCII forms. Character boundaries follow the lead bytes
// only: a byte of 0x80 or above always takes the next byte with it.
std::string foldFullWidth(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = uint8_t(text[i]);
        if (lead < 0x80) {
            folded.push_back(char(lead));
            continue;
        }
        if (i + 1 == text.size()) break;  // half a character at the end is dropped
        const auto trail = uint8_t(text[++i]);
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
            folded.push_back(char(trail - 0x80));
        } else if (lead == 0xA1 && trail == 0xA1) {
            folded.push_back(' ');
        } else if (lead == 0xA1 && trail == 0xAB) {
            folded.push_back('~');
        } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
            folded.push_back('*');
        } else {
            folded.push_back(char(lead));
            folded.push_back(char(trail));
        }
    }
    return folded;
}

// The first `count` significant digits of a positive finite value, correctly rounded, and the power
// of ten of the first one. to_chars rather than snprintf: no decimal comma from a desktop locale.
std::string significantDigits(double magnitude, int count, int& exponent) {
    char text[kExactDigits + 16];
    const auto written = std::to_chars(text, text + sizeof text, magnitude,
                                       std::chars_format::scientific, count - 1);
    const std::string_view scientific(text, size_t(written.ptr - text));
    const size_t e = scientific.find('e');
    std::string digits;
    digits.reserve(size_t(count));
    for (char c : scientific.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    std::from_chars(scientific.data() + e + 2, scientific.data() + scientific.size(), exponent);
    if (scientific[e + 1] == '-') exponent = -exponent;
    return digits;
}

int64_t clampExponent(int64_t value) {
    return value > kExponentClamp ? kExponentClamp
                                  : (value < -kExponentClamp ? -kExponentClamp : value);
}

}  // namespace

double textToNumber(const GbkText& text) {
    const std::string folded = foldFullWidth(text.bytes());
    const auto at = [&](size_t i) { return i < folded.size() ? uint8_t(folded[i]) : uint8_t(0); };

    size_t i = 0;
    while (i < folded.size() && isBlank(at(i))) ++i;
    bool negative = false;
    if (at(i) == '+' || at(i) == '-') {
        negative = at(i) == '-';
        ++i;
    }

    // The accepted span goes to from_chars without its sign, which from_chars would refuse as '+',
    // and with d/D turned into e. Alongside, the power of ten of the first non-zero digit tells an
    // overflow from an underflow, since from_chars reports both alike.
    std::string number;
    bool seenPoint = false;
    bool seenNonZero = false;
    bool seenDigit = false;
    int64_t integerSignificant = 0;
    int64_t fractionPosition = 0;
    int64_t leadExponent = 0;
    for (;; ++i) {
        const uint8_t c = at(i);
        if (isDigit(c)) {
            seenDigit = true;
            if (!seenPoint) {
                if (seenNonZero || c != '0') {
                    integerSignificant = clampExponent(integerSignificant + 1);
                }
            } else {
                fractionPosition = clampExponent(fractionPosition + 1);
                if (!seenNonZero && c != '0') leadExponent = -fractionPosition;
            }
            seenNonZero = seenNonZero || c != '0';
            number.push_back(char(c));
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            number.push_back('.');
        } else {
            break;
        }
    }
    if (!seenDigit) return 0.0;
    if (integerSignificant > 0) leadExponent = integerSignificant - 1;

    const uint8_t letter = at(i);
    if (letter == 'e' || letter == 'E' || letter == 'd' || letter == 'D') {
        size_t j = i + 1;
        const bool negativeExponent = at(j) == '-';
        if (at(j) == '+' || at(j) == '-') ++j;
        if (isDigit(at(j))) {
            number.push_back('e');
            if (negativeExponent) number.push_back('-');
            int64_t exponent = 0;
            for (; isDigit(at(j)); ++j) {
                number.push_back(char(at(j)));
                exponent = clampExponent(exponent * 10 + (at(j) - '0'));
            }
            leadExponent = clampExponent(leadExponent + (negativeExponent ? -exponent : exponent));
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = leadExponent >= 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

namespace {

// The "%.13g" form; its digits and signs are the same bytes in code page 936 as in ASCII.
std::string formatNumber(double value) {
    if (value == 0.0) return "0";
    if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
    // No caller can make a NaN from texts and the factors it uses; should one come anyway it gets
    // the text the Windows C library has always written for the indefinite NaN, whatever its sign.
    if (std::isnan(value)) return "-1.#IND";

    int exponent = 0;
    std::string digits = significantDigits(std::fabs(value), kCheckDigits, exponent);
    // Digits beyond the 13th that read 5000 may be an exact tie or lie next to one; only the exact
    // expansion tells which way to round.
    if (digits.compare(kSignificantDigits, 4, "5000") == 0) {
        digits = significantDigits(std::fabs(value), kExactDigits, exponent);
    }

    std::string kept = digits.substr(0, kSignificantDigits);
    if (digits[kSignificantDigits] >= '5') {
        int pos = kSignificantDigits - 1;
        while (pos >= 0 && kept[size_t(pos)] == '9') kept[size_t(pos--)] = '0';
        if (pos >= 0) {
            ++kept[size_t(pos)];
        } else {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        }
    }

    std::string text = value < 0 ? "-" : "";
    const auto withoutTrailingZeros = [](std::string s) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        return s;
    };
    if (exponent >= -4 && exponent < kSignificantDigits) {
        if (exponent >= 0) {
            text += kept.substr(0, size_t(exponent) + 1);
            const std::string fraction = withoutTrailingZeros(kept.substr(size_t(exponent) + 1));
            if (!fraction.empty()) text += "." + fraction;
        } else {
            text += "0." + withoutTrailingZeros(std::string(size_t(-exponent - 1), '0') + kept);
        }
        return text;
    }
    text += kept[0];
    const std::string fraction = withoutTrailingZeros(kept.substr(1));
    if (!fraction.empty()) text += "." + fraction;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "e-" : "e+";
    text += char('0' + magnitude / 100);
    text += char('0' + magnitude / 10 % 10);
    text += char('0' + magnitude % 10);
    return text;
}

}  // namespace

GbkText numberToText(double value) {
    return GbkText(formatNumber(value));
}

}  // namespace bs
