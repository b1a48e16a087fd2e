# Writes a C++ file holding the given files as byte arrays and a lookup by name.
# Called at build time: cmake -DOUT=... -DFUNCTION=... -DBASE=... -DFILES="a|b" -P embedFiles.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(body "")
set(table "")
set(index 0)
foreach(file IN LISTS FILES)
    file(READ "${BASE}/${file}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
    string(APPEND body "alignas(8) const unsigned char kData${index}[] = {\n${bytes}0};\n")
    string(APPEND table "    {\"${file}\", kData${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from the files under resources/; do not edit.
#include <cstdint>
#include <span>
#include <string_view>

namespace {
${body}
struct Entry {
    std::string_view name;
    const unsigned char* data;
    std::size_t size;
};
const Entry kEntries[] = {
${table}};
}  // namespace

namespace bs {
std::span<const std::uint8_t> ${FUNCTION}(std::string_view name) {
    for (const Entry& entry : kEntries) {
        if (entry.name == name) return {entry.data, entry.size};
    }
    return {};
}
}  // namespace bs
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
