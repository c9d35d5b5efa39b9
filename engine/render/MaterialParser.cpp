#include "engine/render/MaterialParser.h"

#include <fmt/format.h>

#include "engine/render/RenderEnums.h"

namespace engine {

namespace {

// The JSON pointer of a place in the file; property names may hold any character.
std::string Place(const std::string& key, const std::string& property = {}) {
    Json::json_pointer at = Json::json_pointer() / key;
    return (property.empty() ? at : at / property).to_string();
}

Fault ReadShader(const Json& document, Material& material) {
    if (!document.contains("shader")) return {};
    RegisterRenderEnums();
    LoadContext context;
    if (auto fault = Codec<MaterialShader>::Load(document.at("shader"), material.shader, context)) return "/shader: " + *fault;
    return {};
}

Fault ReadScroll(const Json& document, Material& material) {
    if (!document.contains("scroll")) return {};
    RegisterRenderEnums();
    LoadContext context;
    if (auto fault = Codec<TextureScroll>::Load(document.at("scroll"), material.scroll, context)) return "/scroll: " + *fault;
    return {};
}

template <class V, class Apply>
Fault ReadTable(const Json& document, const char* key, Apply apply) {
    if (!document.contains(key)) return {};
    const Json& table = document.at(key);
    if (!table.is_object()) return fmt::format("/{}: expected an object of named values", key);
    LoadContext context;
    for (const auto& [property, value] : table.items()) {
        V parsed{};
        if (auto fault = Codec<V>::Load(value, parsed, context)) return Place(key, property) + ": " + *fault;
        apply(property, parsed);
    }
    return {};
}

Fault ReadTextures(const Json& document, Material& material) {
    if (!document.contains("textures")) return {};
    const Json& table = document.at("textures");
    if (!table.is_object()) return "/textures: expected an object of texture properties";
    LoadContext context;
    for (const auto& [property, slot] : table.items()) {
        const std::string place = Place("textures", property);
        if (slot.is_string()) {
            material.SetTexture(property, slot.get<std::string>());
            continue;
        }
        if (!slot.is_object() || !slot.contains("texture") || !slot.at("texture").is_string())
            return place + ": expected a texture name, or an object with a 'texture' name and optional 'scale' and 'offset'";
        material.SetTexture(property, slot.at("texture").get<std::string>());
        for (const char* part : {"scale", "offset"}) {
            if (!slot.contains(part)) continue;
            glm::vec2 value{};
            if (auto fault = Codec<glm::vec2>::Load(slot.at(part), value, context)) return fmt::format("{}/{}: {}", place, part, *fault);
            if (std::string(part) == "scale") material.SetTextureScale(property, value);
            else material.SetTextureOffset(property, value);
        }
    }
    return {};
}

}  // namespace

Fault ParseMaterial(const Json& document, Material& material) {
    if (!document.is_object()) return "/: expected an object with shader, scroll, colors, floats and textures";
    for (const auto& [key, value] : document.items())
        if (key != "shader" && key != "scroll" && key != "colors" && key != "floats" && key != "textures")
            return Place(key) + ": unknown key '" + key + "' (expected shader, scroll, colors, floats or textures)";
    Material parsed;
    parsed.name = material.name;
    if (auto fault = ReadShader(document, parsed)) return fault;
    if (auto fault = ReadScroll(document, parsed)) return fault;
    if (auto fault = ReadTable<Color>(document, "colors", [&](const std::string& p, const Color& c) { parsed.SetColor(p, c); }))
        return fault;
    if (auto fault = ReadTable<float>(document, "floats", [&](const std::string& p, float f) { parsed.SetFloat(p, f); }))
        return fault;
    if (auto fault = ReadTextures(document, parsed)) return fault;
    material = std::move(parsed);
    return {};
}

}  // namespace engine
