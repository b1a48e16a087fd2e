/*
 * Wraps the BMP decoder for resources: empty or undecodable bytes give nullptr, otherwise a shared
 * immutable image.
 */
#include "kit/stillImage.h"

#include "kit/bmpDecoder.h"

namespace bs {

std::shared_ptr<const Image> loadStillImage(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    auto image = decodeBmp(bytes);
    if (!image) return nullptr;
    return std::make_shared<const Image>(std::move(*image));
}

}  // namespace bs
