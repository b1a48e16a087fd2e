#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/image.h"

namespace bs {

// Decodes a GIF87a or GIF89a file. Every frame comes out fully composed on a canvas of the logical
// screen's size, transparent where nothing has been drawn, with the disposal of the frames before
// it applied, so a player only shows frames one after another. The loop count is the one stored in
// a NETSCAPE2.0 block (0: forever); a file without that block is shown once and gets 1.
// Returns nullopt for anything it cannot decode: a broken header or block, a file that ends inside
// a block, a broken LZW stream, no frame at all, or more pixels than a desktop picture needs.
std::optional<Animation> decodeGif(std::span<const uint8_t> bytes);

}  // namespace bs
