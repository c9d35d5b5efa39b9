/*
 * Turns a JSON object into a Material and reports the first fault, with its place in the document,
 * to the load site. ParseMaterial fills a local material through the table readers, which hand
 * numbers, colours and vectors to the codec of their type. A helper that returns false has already
 * reported why, so its caller just passes the false on. The target is replaced only after the
 * whole document has been read.
 */
#include "engine/render/MaterialParser.h"

#include "engine/reflect/Codec.h"
#include "engine/render/RenderEnums.h"

namespace engine {

namespace {

using Pointer = Json::json_pointer;

// A value of a codec kind at `at`; false, with the fault at the site, when it is not one.
template <class V>
bool ReadValue(const Json& value, const Pointer& at, LoadSite& site, V& out) {
    LoadContext context;
    // The comma operator reports the fault first and then makes false the returned value.
    if (auto fault = Codec<V>::Load(value, out, context)) return site.Fail(at, *fault), false;
    return true;
}

// Reads an optional table whose values are all of type V. Entries before a bad one have already
// been applied when this fails, so `apply` should write to something the caller can throw away.
template <class V, class Apply>
bool ReadTable(const Json& document, const Pointer& at, const char* key, LoadSite& site, Apply apply) {
    if (!document.contains(key)) return true;
    const Json& table = document.at(key);
    if (!table.is_object()) return site.Fail(at / key, "expected an object of named values"), false;
    for (const auto& [property, value] : table.items()) {
        V parsed{};
        if (!ReadValue(value, at / key / property, site, parsed)) return false;
        apply(property, parsed);
    }
    return true;
}

bool ReadTextures(const Json& document, const Pointer& at, LoadSite& site, Material& material) {
    if (!document.contains("textures")) return true;
    const Json& table = document.at("textures");
    if (!table.is_object()) return site.Fail(at / "textures", "expected an object of texture properties"), false;
    for (const auto& [property, slot] : table.items()) {
        const Pointer place = at / "textures" / property;
        // A bare string is the short form of an object with only a texture name: scale stays 1 and
        // offset 0.
        if (slot.is_string()) {
            material.SetTexture(property, slot.get<std::string>());
            continue;
        }
        if (!slot.is_object() || !slot.contains("texture") || !slot.at("texture").is_string())
            return site.Fail(place, "expected a texture name, or an object with a 'texture' name and optional 'scale' and 'offset'"),
                   false;
        material.SetTexture(property, slot.at("texture").get<std::string>());
        for (const char* part : {"scale", "offset"}) {
            if (!slot.contains(part)) continue;
            glm::vec2 value{};
            if (!ReadValue(slot.at(part), place / part, site, value)) return false;
            // The std::string makes this compare text; two char pointers would compare addresses.
            if (std::string(part) == "scale") material.SetTextureScale(property, value);
            else material.SetTextureOffset(property, value);
        }
    }
    return true;
}

}  // namespace

bool ParseMaterial(const Json& document, const Json::json_pointer& at, LoadSite& site, Material& material) {
    if (!document.is_object()) return site.Fail(at, "expected an object with shader, scroll, colors, floats and textures"), false;
    if (!site.CheckKeys(document, at, {"shader", "scroll", "colors", "floats", "textures"})) return false;
    Material parsed;
    // The document has no key for the name, so it is carried over before the whole material is
    // replaced.
    parsed.name = material.name;
    RegisterRenderEnums();
    // A missing key keeps the member's default, Lit here and PerSecond for the scroll below.
    if (document.contains("shader") && !ReadValue(document.at("shader"), at / "shader", site, parsed.shader)) return false;
    if (document.contains("scroll") && !ReadValue(document.at("scroll"), at / "scroll", site, parsed.scroll)) return false;
    if (!ReadTable<Color>(document, at, "colors", site, [&](const std::string& p, const Color& c) { parsed.SetColor(p, c); }) ||
        !ReadTable<float>(document, at, "floats", site, [&](const std::string& p, float f) { parsed.SetFloat(p, f); }) ||
        !ReadTextures(document, at, site, parsed))
        return false;
    material = std::move(parsed);
    return true;
}

}  // namespace engine
