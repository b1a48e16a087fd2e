/*
 * Turns the bytes of a skin's colour file into a SkinColors: the JSON must parse to an object
 * holding all four colours, or the whole result is nullopt.
 */
#include "kit/skinColors.h"

#include <nlohmann/json.hpp>

namespace bs {

namespace {

// A colour is an array of exactly three integers from 0 to 255 in red, green, blue order; alpha is
// always 255, and color is written only when all three pass.
bool readColor(const nlohmann::json& object, const char* key, Color& color) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_array() || found->size() != 3) return false;
    uint8_t parts[3];
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json& part = (*found)[i];
        if (!part.is_number_integer() || part.get<int>() < 0 || part.get<int>() > 255) return false;
        parts[i] = uint8_t(part.get<int>());
    }
    color = Color{parts[0], parts[1], parts[2], 255};
    return true;
}

}  // namespace

std::optional<SkinColors> parseSkinColors(std::span<const uint8_t> json) {
    nlohmann::json object = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!object.is_object()) return std::nullopt;
    SkinColors colors;
    if (!readColor(object, "background", colors.background) ||
        !readColor(object, "border", colors.border) ||
        !readColor(object, "titleBar", colors.titleBar) ||
        !readColor(object, "titleText", colors.titleText)) {
        return std::nullopt;
    }
    return colors;
}

}  // namespace bs
