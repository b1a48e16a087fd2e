#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "runtime/textNumber.h"

namespace bs {
namespace {

// The two conversions on plain byte strings, so that the tables read as the texts they are.
double toNumber(const std::string& text) {
    return textToNumber(GbkText(text));
}
std::string toText(double value) {
    return numberToText(value).bytes();
}

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
    std::string text;
    double expected;
};

void expectParses(const std::vector<ParseCase>& cases) {
    for (const auto& c : cases) {
        // Exact: every expected value is the correctly rounded double of its literal.
        EXPECT_EQ(toNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(TextToNumber, ReadsTheDecimalNumberAtTheStart) {
    expectParses({
        {"1", 1},
        {"30", 30},
        {"1.5", 1.5},
        {"0.01", 0.01},
        {".5", 0.5},
        {"5.", 5},
        {"-5", -5},
        {"+5", 5},
        {"007", 7},
        {" \t\n\v\f\r7", 7},
        {"5 6", 5},
        {"1.2.3", 1.2},
        {"1,000", 1},
        {"12abc", 12},
        {std::string("5\0"
                     "6",
                     3),
         5},
    });
}

TEST(TextToNumber, TextWithoutANumberGivesZero) {
    expectParses({
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"-.", 0},
        {"-.e5", 0},
        {"e5", 0},
        {"+-5", 0},
        {"--5", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"inf", 0},
        {"infinity", 0},
        {"nan", 0},
        {"\xb7\xd6"
         "5",
         0},  // 分5: the number has to come first
    });
}

TEST(TextToNumber, MinusZeroKeepsItsSign) {
    EXPECT_TRUE(std::signbit(toNumber("-0")));
    EXPECT_FALSE(std::signbit(toNumber("-")));
    EXPECT_EQ(toText(toNumber("-0") * 60.0), "0");
}

TEST(TextToNumber, ExponentNeedsADigitOrIsNotPartOfTheNumber) {
    expectParses({
        {"2e1", 20},     {"2E1", 20},        {"2d1", 20}, {"2D1", 20},   {"2e+1", 20},
        {"2d-1", 0.2},   {"2.5e-3", 0.0025}, {".5e1", 5}, {"5.e1", 50},  {"2e", 2},
        {"2e+", 2},      {"2e-", 2},         {"2d", 2},   {"2ex", 2},    {"2e+x", 2},
        {"2e1.5", 20},   {"2e1e1", 20},      {"2x1", 2},  {"1.#INF", 1}, {"-1.#INF", -1},
        {"-1.#IND", -1},
    });
}

TEST(TextToNumber, FoldsFullWidthForms) {
    expectParses({
        {"\xa1\xa1"
         "5",
         5},                                // ideographic space, 5
        {"\xa1\xa1\xa1\xa1 \t5", 5},        // two ideographic spaces, blank, tab, 5
        {"\xa3\xb1\xa3\xb0", 10},           // １０
        {"\xa3\xb5\xb7\xd6\xd6\xd3", 5},    // ５分钟
        {"\xa3\xad\xa3\xb5", -5},           // －５
        {"\xa3\xab\xa3\xb5", 5},            // ＋５
        {"\xa3\xb1\xa3\xae\xa3\xb5", 1.5},  // １．５
        {"\xa3\xae\xa3\xb5", 0.5},          // ．５
        {"\xa3\xb2\xa3\xe5\xa3\xb1", 20},   // ２ｅ１
        {"\xa3\xb2\xa3\xc4\xa3\xb1", 20},   // ２Ｄ１
        {"1\xa3\xb2"
         "3",
         123},                            // 1２3
        {"\xa3\xb1\xa3\xac\xa3\xb0", 1},  // １，０: the full-width comma ends it too
        {"\xa3\xa4"
         "5",
         0},  // ￥5: the yen sign folds to '$'
        {"\xa1\xab"
         "5",
         0},  // ～5
        {"\xa1\xee"
         "5",
         0},  // ☆5
        {"\xa1\xa3"
         "5",
         0},  // 。5: other characters stay as they are
    });
}

TEST(TextToNumber, CharacterBoundariesFollowTheLeadBytes) {
    expectParses({
        {"5\xb7", 5},  // a lone lead byte at the end is dropped
        {"\xb7", 0},   //
        {"\xa3", 0},   //
        {"1\x81"
         "2",
         1},  // 0x81 takes the 2 with it
        {"\x81"
         "5",
         0},  // 0x81 0x35 is one character, not a blank and a 5
        {"\x80"
         "5",
         0},                      // even 0x80 starts a two-byte character here
        {"\xa1\xa3\xb1", 0},      // 。 then a lone 0xB1: its 0xA3 does not pair with 0xB1 into １
        {"\xa1\xa3\xa3\xb1", 0},  // 。１: after 。 the text no longer starts with a number
        {"\xa1\xa1\xa3\xb1", 1},  // ideographic space, １
        {"\xb7\xa1\xa1"
         "5",
         0},  // 0xB7 0xA1 is one character, so no ideographic space here
    });
}

TEST(TextToNumber, OutOfRangeGivesInfinityOrZero) {
    expectParses({
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"100000e304", kInf},
        {"1.7976931348623159e308", kInf},
        {"1e99999999999999999999999", kInf},
        {"-1e99999999999999999999999", -kInf},
        {"1e-400", 0},
        {"0.000001e-320", 0},
        {"1e-99999999999999999999999", 0},
        {"0e99999999999999999999999", 0},
        {"0.0000001e315", 1e308},
        {"1.7976931348623157e308", DBL_MAX},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"2.5e-324", 4.9406564584124654e-324},
    });
    EXPECT_TRUE(std::signbit(toNumber("-1e-400")));
}

TEST(TextToNumber, RoundsCorrectly) {
    expectParses({
        {"0.1", 0.1},
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"0.30000000000000000000000000000000000000001", 0.3},
        {"1" + std::string(400, '0') + "e-400", 1},
        {"0." + std::string(400, '0') + "1e401", 1},
    });
}

TEST(NumberToText, WritesThirteenSignificantDigits) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {60, "60"},
        {1800, "1800"},
        {90, "90"},
        {-300, "-300"},
        {0.6, "0.6"},
        {-1.5, "-1.5"},
        {0.1 + 0.2, "0.3"},
        {123456.789, "123456.789"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1e12, "1000000000000"},
        {9999999999999, "9999999999999"},
        {1234567890123.4, "1234567890123"},
        {1e13, "1e+013"},
        {6e13, "6e+013"},
        {-6e13, "-6e+013"},
        {1234567890123456, "1.234567890123e+015"},
        {1e-5, "1e-005"},
        {1.5e-5, "1.5e-005"},
        {-1e-5, "-1e-005"},
        {1e100, "1e+100"},
        {1e-300, "1e-300"},
        {DBL_MAX, "1.797693134862e+308"},
        {4.9406564584124654e-324, "4.940656458412e-324"},
        {kInf, "1.#INF"},
        {-kInf, "-1.#INF"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(toText(value), text) << value;
}

TEST(NumberToText, AFourteenthDigitOfFiveRoundsUpEvenOnAnExactTie) {
    // Each value is exactly representable, so its 14th digit is a 5 with nothing behind it; a
    // round-half-to-even conversion would keep the even 13th digit.
    const std::vector<std::pair<double, std::string>> cases = {
        {1234567890122.5, "1234567890123"},
        {1234567890123.5, "1234567890124"},
        {-1234567890122.5, "-1234567890123"},
        {1234567890122500, "1.234567890123e+015"},
        {9999999999999.5, "1e+013"},
        {99999999999995, "1e+014"},
        {0.5, "0.5"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(toText(value), text) << value;
}

TEST(NumberToText, NotANumberHasAText) {
    EXPECT_EQ(toText(std::numeric_limits<double>::quiet_NaN()), "-1.#IND");
    EXPECT_EQ(toText(-std::numeric_limits<double>::quiet_NaN()), "-1.#IND");
}

std::string printf13g(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.13g", value);
    std::string expected = buffer;
    const size_t e = expected.find('e');
    if (e != std::string::npos) {
        std::string digits = expected.substr(e + 2);
        while (digits.size() < 3) digits.insert(digits.begin(), '0');
        expected = expected.substr(0, e + 2) + digits;
    }
    return expected;
}

// Apart from exact ties, the text is the C library's "%.13g" with the exponent widened to three
// digits. Random bit patterns cover every exponent and digit count; the decimal literals lie
// within a hair of a tie without being one, so only their exact digits round them right.
TEST(NumberToText, AgreesWithPrintfAwayFromTies) {
    for (double value :
         {0.12345678901225, 1.0000000000005, 2.0000000000015, 5.0000000000005e-300,
          7.7777777777775e+300, 0.000012345678901235, std::nextafter(1234567890122.5, 0.0),
          std::nextafter(1234567890122.5, 1e13)}) {
        EXPECT_EQ(toText(value), printf13g(value)) << value;
    }
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 5000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        double value;
        const uint64_t bits = state ^ (state >> 29);
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value) || value == 0) continue;
        ASSERT_EQ(toText(value), printf13g(value)) << value;
    }
}

TEST(NumberToText, ReadsBackToTheSameText) {
    uint64_t state = 12345;
    for (int i = 0; i < 5000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        double value;
        const uint64_t bits = state ^ (state >> 31);
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value)) continue;
        const std::string text = toText(value);
        ASSERT_EQ(toText(toNumber(text)), text);
    }
}

// What the start handler writes for an interval text: seconds = minutes × 60.
std::string startCount(const std::string& interval) {
    return toText(toNumber(interval) * 60.0);
}

// What one tick writes over a count text.
std::string tick(const std::string& count) {
    return toText(toNumber(count) - 1.0);
}

TEST(CountdownArithmetic, StartWritesTheIntervalInSeconds) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1", "60"},
        {"5", "300"},
        {"10", "600"},
        {"15", "900"},
        {"20", "1200"},
        {"30", "1800"},
        {"   ", "0"},
        {"abc", "0"},
        {"1.5", "90"},
        {"0.01", "0.6"},
        {"-5", "-300"},
        {"-0", "0"},
        {" 5", "300"},
        {"\xa1\xa1"
         "5",
         "300"},                              // ideographic space, 5
        {"\xa3\xb1\xa3\xb0", "600"},          // １０
        {"\xa3\xb5\xb7\xd6\xd6\xd3", "300"},  // ５分钟
        {"2e1", "1200"},
        {"2d1", "1200"},
        {"1e12", "6e+013"},
        {"3e306", "1.#INF"},
        {"-3e306", "-1.#INF"},
        {"0.9999999999999999", "60"},
    };
    for (const auto& [interval, count] : cases) EXPECT_EQ(startCount(interval), count) << interval;
}

TEST(CountdownArithmetic, TickLowersTheCountByOne) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"300", "299"},
        {"1", "0"},
        {"0", "-1"},
        {"-1", "-2"},
        {"0.6", "-0.4"},
        {"-0.4", "-1.4"},
        {"1e+013", "9999999999999"},
        {"9999999999999", "9999999999998"},
        {"6e+013", "6e+013"},
        {"1.000000000001e+013", "1.000000000001e+013"},
        {"1.#INF", "0"},
        {"-1.#INF", "-2"},
        {"", "-1"},
    };
    for (const auto& [count, next] : cases) EXPECT_EQ(tick(count), next) << count;
}

}  // namespace
}  // namespace bs
