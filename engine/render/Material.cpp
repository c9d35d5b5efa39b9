/*
 * Looks named properties up without inserting them, so reading an unset name gives a fallback and
 * leaves the maps as they were.
 */
#include "engine/render/Material.h"

namespace engine {

Color Material::GetColor(const std::string& property) const {
    auto found = colors.find(property);
    return found == colors.end() ? Color::White() : found->second;
}

float Material::GetFloat(const std::string& property) const {
    auto found = floats.find(property);
    return found == floats.end() ? 0.0f : found->second;
}

const TextureSlot& Material::GetTextureSlot(const std::string& property) const {
    // Static because the function returns a reference, which must outlive the call.
    static const TextureSlot unset;
    auto found = textures.find(property);
    return found == textures.end() ? unset : found->second;
}

}  // namespace engine
