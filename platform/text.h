#pragma once

#include <string>
#include <utility>

namespace bs {

struct Cp936;
struct Utf8;

// A text whose type says how its bytes are encoded, so that the compiler refuses a code page 936
// text where a UTF-8 one is expected and the other way round. Only the codec (platform/codec.h)
// turns one into the other; bytes() is for the few places that must see the bytes themselves.
template <class Encoding>
class EncodedText {
public:
    EncodedText() = default;
    explicit EncodedText(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& bytes() const { return m_bytes; }
    bool empty() const { return m_bytes.empty(); }
    bool operator==(const EncodedText&) const = default;

private:
    std::string m_bytes;
};

// Code page 936 (GBK): every text of the run time, its property values and the program's own.
using GbkText = EncodedText<Cp936>;
// UTF-8: what the desktops show, and the names of resources and fonts as the template spells them.
using Utf8Text = EncodedText<Utf8>;

}  // namespace bs
