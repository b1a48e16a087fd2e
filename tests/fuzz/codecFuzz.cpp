// The code page 936 and UTF-8 codec, on any bytes taken as either:
// - what it writes is well-formed: UTF-8 out of the decoder, and GBK that reads back without a
//   replacement character out of the encoder;
// - UTF-8 through GBK and back keeps every character, or writes '?' for one GBK lacks or for a
//   broken byte; ASCII always comes back as it was;
// - every character the decoder gives comes back through GBK, bar U+FFFD, which GBK lacks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec.h"
#include "platform/utf8.h"
#include "tests/fuzz/fuzzCheck.h"

namespace {

using bs::fuzz::require;

constexpr int32_t kBroken = -1;
constexpr int32_t kReplacement = 0xFFFD;

// The characters of a UTF-8 text as the codecs count them: each well-formed sequence is one, and
// so is each byte outside one.
std::vector<int32_t> characters(std::string_view text) {
    std::vector<int32_t> result;
    while (!text.empty()) {
        const size_t length = bs::wellFormedUtf8Length(text);
        if (length == 0) {
            result.push_back(kBroken);
            text.remove_prefix(1);
            continue;
        }
        auto c = int32_t(uint8_t(text[0]));
        if (length > 1) c &= 0x7F >> length;
        for (size_t i = 1; i < length; ++i) c = c << 6 | (uint8_t(text[i]) & 0x3F);
        result.push_back(c);
        text.remove_prefix(length);
    }
    return result;
}

// UTF-8 through GBK and back: the same characters, each kept or '?'.
void checkRoundTrip(const bs::Utf8Text& utf8, bool onlyReplacementMayGo) {
    const bs::GbkText gbk = bs::utf8ToGbk(utf8);
    const bs::Utf8Text back = bs::gbkToUtf8(gbk);
    const auto before = characters(utf8.bytes());
    const auto after = characters(back.bytes());
    require(after.size() == before.size(), "UTF-8 through GBK and back keeps its length");
    for (size_t i = 0; i < before.size(); ++i) {
        require(after[i] != kReplacement, "the encoder writes well-formed GBK");
        if (after[i] == before[i]) continue;
        require(after[i] == '?', "UTF-8 through GBK and back keeps a character or writes '?'");
        require(before[i] >= 0x80 || before[i] == kBroken, "ASCII goes through GBK unchanged");
        require(!onlyReplacementMayGo || before[i] == kReplacement,
                "every character the decoder gives goes back into GBK");
    }
    require(bs::utf8ToGbk(back) == gbk, "a text that went through GBK goes through it unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bs::Utf8Text decoded = bs::gbkToUtf8(bs::GbkText(bytes));
    require(bs::wellFormedUtf8Prefix(decoded.bytes()) == decoded.bytes().size(),
            "the decoder writes UTF-8");
    checkRoundTrip(decoded, true);
    checkRoundTrip(bs::Utf8Text(bytes), false);
    return 0;
}
