/*
 * Decodes still images as BMP and animations as GIF, handing each out behind a shared pointer to
 * const so several users can hold one decoded copy; empty input and any decoder failure both give
 * nullptr.
 */
#include "kit/imageCache.h"

#include "kit/bmpDecoder.h"
#include "kit/gifDecoder.h"

namespace bs {

std::shared_ptr<const Image> loadStillImage(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    auto image = decodeBmp(bytes);
    if (!image) return nullptr;
    return std::make_shared<const Image>(std::move(*image));
}

std::shared_ptr<const Animation> loadAnimation(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    auto animation = decodeGif(bytes);
    if (!animation || animation->frames.empty()) return nullptr;
    return std::make_shared<const Animation>(std::move(*animation));
}

}  // namespace bs
