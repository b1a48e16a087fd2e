#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian fields of the Windows bitmap and icon headers. Callers check the bounds first.
namespace bs {

inline uint32_t le16(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8;
}

inline uint32_t le32(std::span<const uint8_t> bytes, size_t at) {
    return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

}  // namespace bs
