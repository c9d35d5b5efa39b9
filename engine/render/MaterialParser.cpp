/*
 * Turns a material's JSON object into a Material. ParseMaterial checks the keys, reads the two
 * enums itself and hands the named tables to ReadTable and ReadTextures. Each step stops at the
 * first fault and passes false up, and the result is gathered in a local Material until everything
 * has been read.
 */
#include "engine/render/MaterialParser.h"

#include "engine/assets/JsonReader.h"

namespace engine {

namespace {

using Pointer = Json::json_pointer;

// Reads one table of named values, giving each parsed value to `apply`. V appears in no parameter,
// so callers must name it. A missing table counts as success and leaves the properties unset.
template <class V, class Apply>
bool ReadTable(const Json& document, const Pointer& at, const char* key, JsonReader& reader, Apply apply) {
    if (!document.contains(key)) return true;
    const Json& table = document.at(key);
    if (!table.is_object()) return reader.Fail(at / key, "expected an object of named values");
    for (const auto& [property, value] : table.items()) {
        V parsed{};
        if (!reader.Value(value, at / key / property, parsed)) return false;
        apply(property, parsed);
    }
    return true;
}

bool ReadTextures(const Json& document, const Pointer& at, JsonReader& reader, Material& material) {
    if (!document.contains("textures")) return true;
    const Json& table = document.at("textures");
    if (!table.is_object()) return reader.Fail(at / "textures", "expected an object of texture properties");
    for (const auto& [property, slot] : table.items()) {
        const Pointer place = at / "textures" / property;
        // The short form, a bare string, names the texture alone: {"_MainTex": "bark"} leaves
        // scale at 1 and offset at 0.
        if (slot.is_string()) {
            material.SetTexture(property, slot.get<std::string>());
            continue;
        }
        if (!slot.is_object() || !slot.contains("texture") || !slot.at("texture").is_string())
            return reader.Fail(place, "expected a texture name, or an object with a 'texture' name and optional 'scale' and 'offset'");
        material.SetTexture(property, slot.at("texture").get<std::string>());
        for (const char* part : {"scale", "offset"}) {
            if (!slot.contains(part)) continue;
            glm::vec2 value{};
            // `place / part` makes a fault point at the exact entry, such as
            // /textures/_MainTex/scale.
            if (!reader.Value(slot.at(part), place / part, value)) return false;
            if (std::string(part) == "scale") material.SetTextureScale(property, value);
            else material.SetTextureOffset(property, value);
        }
    }
    return true;
}

}  // namespace

bool ParseMaterial(const Json& document, const Json::json_pointer& at, LoadSite& site, Material& material) {
    JsonReader reader(site);
    if (!document.is_object()) return reader.Fail(at, "expected an object with shader, scroll, colors, floats and textures");
    if (!site.CheckKeys(document, at, {"shader", "scroll", "colors", "floats", "textures"})) return false;
    Material parsed;
    // The name is not part of the document, so it is carried over from the caller's material
    // before that is overwritten.
    parsed.name = material.name;
    if (document.contains("shader") && !reader.Value(document.at("shader"), at / "shader", parsed.shader)) return false;
    if (document.contains("scroll") && !reader.Value(document.at("scroll"), at / "scroll", parsed.scroll)) return false;
    if (!ReadTable<Color>(document, at, "colors", reader, [&](const std::string& p, const Color& c) { parsed.SetColor(p, c); }) ||
        !ReadTable<float>(document, at, "floats", reader, [&](const std::string& p, float f) { parsed.SetFloat(p, f); }) ||
        !ReadTextures(document, at, reader, parsed))
        return false;
    // Replaces the whole material: properties it held before that the document doesn't mention are
    // gone, not merged.
    material = std::move(parsed);
    return true;
}

}  // namespace engine
