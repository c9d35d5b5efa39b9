#pragma once

#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

enum class MaterialShader {
    Lit,          // lit by the sun and the ambient light, shadowed, fogged
    Unlit,        // its colour as it is, fogged
    Additive,     // adds light: fire, sparks, muzzle flashes
    Transparent,  // blends by alpha: smoke, dust, blood
};

// How "_ScrollX" and "_ScrollY" move the main texture: by that many texture units per second, or
// to that offset, as texture sheets step through their cells.
enum class TextureScroll { PerSecond, Offset };

// A texture property: which texture, and how it is laid on the mesh's coordinates.
struct TextureSlot {
    std::string texture;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
};

// How a surface looks. Properties are named, so data and tweens reach them by name:
// "Color" is the main colour, "_MainTex" the main texture, "_ScrollX"/"_ScrollY" scroll the main
// texture (see TextureScroll), "_EmissionColor" glows without light.
class Material {
public:
    static constexpr const char* kMainColor = "Color";
    static constexpr const char* kMainTexture = "_MainTex";

    std::string name;
    MaterialShader shader = MaterialShader::Lit;
    TextureScroll scroll = TextureScroll::PerSecond;

    Color GetColor(const std::string& property = kMainColor) const;
    void SetColor(const Color& value) { SetColor(kMainColor, value); }
    void SetColor(const std::string& property, const Color& value) { colors[property] = value; }
    bool HasColor(const std::string& property) const { return colors.contains(property); }

    float GetFloat(const std::string& property) const;  // 0 when unset
    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    bool HasFloat(const std::string& property) const { return floats.contains(property); }

    // Texture properties that were never set read as no texture, scale 1 and offset 0.
    const TextureSlot& GetTextureSlot(const std::string& property = kMainTexture) const;
    void SetTexture(const std::string& property, const std::string& texture) { textures[property].texture = texture; }
    void SetTextureScale(const std::string& property, const glm::vec2& scale) { textures[property].scale = scale; }
    void SetTextureOffset(const std::string& property, const glm::vec2& offset) { textures[property].offset = offset; }
    glm::vec2 GetTextureScale(const std::string& property = kMainTexture) const { return GetTextureSlot(property).scale; }
    glm::vec2 GetTextureOffset(const std::string& property = kMainTexture) const { return GetTextureSlot(property).offset; }

    const std::map<std::string, Color>& Colors() const { return colors; }
    const std::map<std::string, float>& Floats() const { return floats; }
    const std::map<std::string, TextureSlot>& Textures() const { return textures; }

private:
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, TextureSlot> textures;
};

}  // namespace engine
