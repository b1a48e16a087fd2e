// Code page 936 <-> UTF-8 through the C library's iconv. glibc knows the code page as "CP936",
// an alias of its "GBK" table; both map the single byte 0x80 to the euro sign as Windows does.
// Characters in the user-defined areas, which Windows maps to private-use code points, are not
// in glibc's table and come out as U+FFFD.
#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "platform/codec.h"
#include "platform/utf8.h"

namespace bs {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// An iconv descriptor carries conversion state and must not be used by two threads at once, so
// each thread opens its own on first use and closes it when it ends.
class Converter {
public:
    Converter(const char* to, const char* from, const char* fallbackFrom, const char* fallbackTo)
        : m_descriptor(iconv_open(to, from)) {
        if (!valid()) m_descriptor = iconv_open(fallbackTo, fallbackFrom);
    }
    ~Converter() {
        if (valid()) iconv_close(m_descriptor);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_descriptor != iconv_t(-1); }

    // Converts as much of the input as it can, appending to out. Stops at the first byte iconv
    // refuses (or at the end) and returns the errno of the stop, 0 when everything went through.
    int convert(std::string_view& input, std::string& out) {
        iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        int error = 0;
        while (inLeft > 0) {
            char buffer[4096];
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(m_descriptor, &in, &inLeft, &outPtr, &outLeft);
            const int stop = result == size_t(-1) ? errno : 0;
            out.append(buffer, size_t(outPtr - buffer));
            if (stop == E2BIG) continue;
            error = stop;
            break;
        }
        input = std::string_view(in, inLeft);
        return error;
    }

private:
    iconv_t m_descriptor;
};

Converter& decoder() {
    thread_local Converter converter("UTF-8", "CP936", "GBK", "UTF-8");
    return converter;
}

Converter& encoder() {
    thread_local Converter converter("CP936", "UTF-8", "UTF-8", "GBK");
    return converter;
}

bool inRange(uint8_t c, uint8_t low, uint8_t high) {
    return c >= low && c <= high;
}

// glibc's iconv drops the Unicode tag characters, U+E0000 to U+E007F, without a word, where it
// stops at every other character GBK lacks; so they are kept out of what it is given.
bool startsWithTagCharacter(std::string_view utf8) {
    return wellFormedUtf8Length(utf8) == 4 && uint8_t(utf8[0]) == 0xF3 &&
           uint8_t(utf8[1]) == 0xA0 && inRange(uint8_t(utf8[2]), 0x80, 0x81);
}

// Length of the longest well-formed stretch at the start of utf8 that holds no tag character.
size_t convertibleLength(std::string_view utf8) {
    size_t length = 0;
    while (length < utf8.size() && !startsWithTagCharacter(utf8.substr(length))) {
        const size_t next = wellFormedUtf8Length(utf8.substr(length));
        if (next == 0) break;
        length += next;
    }
    return length;
}

}  // namespace

Utf8Text gbkToUtf8(const GbkText& text) {
    std::string_view gbk = text.bytes();
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    Converter& converter = decoder();
    while (!gbk.empty()) {
        const int error = converter.valid() ? converter.convert(gbk, out) : EILSEQ;
        if (gbk.empty()) break;
        const auto lead = uint8_t(gbk[0]);
        if (lead < 0x80) {  // only reached without a usable iconv
            out.push_back(char(lead));
            gbk.remove_prefix(1);
            continue;
        }
        if (gbk.size() == 1 && (error == EINVAL || inRange(lead, 0x81, 0xFE))) break;
        out += kReplacement;
        // A lead byte with a trail byte from the upper half is one unknown character; with an
        // ASCII byte behind it, that byte is read again on its own so that a broken character
        // cannot swallow the letter or digit after it.
        const bool pair =
            inRange(lead, 0x81, 0xFE) && gbk.size() >= 2 && inRange(uint8_t(gbk[1]), 0x80, 0xFE);
        gbk.remove_prefix(pair ? 2 : 1);
    }
    return Utf8Text(std::move(out));
}

GbkText utf8ToGbk(const Utf8Text& text) {
    std::string_view utf8 = text.bytes();
    std::string out;
    out.reserve(utf8.size());
    Converter& converter = encoder();
    // iconv is given only well-formed stretches, so that what it refuses there is a character GBK
    // lacks, and whatever a lenient iconv might accept never decides what a broken byte becomes.
    while (!utf8.empty()) {
        const size_t goodLength = convertibleLength(utf8);
        std::string_view good = utf8.substr(0, goodLength);
        utf8.remove_prefix(goodLength);
        while (!good.empty()) {
            if (converter.valid()) converter.convert(good, out);
            if (good.empty()) break;
            if (uint8_t(good[0]) < 0x80) {  // only reached without a usable iconv
                out.push_back(good[0]);
                good.remove_prefix(1);
                continue;
            }
            out.push_back('?');
            good.remove_prefix(wellFormedUtf8Length(good));
        }
        if (!utf8.empty()) {
            out.push_back('?');
            utf8.remove_prefix(startsWithTagCharacter(utf8) ? 4 : 1);
        }
    }
    return GbkText(std::move(out));
}

}  // namespace bs
