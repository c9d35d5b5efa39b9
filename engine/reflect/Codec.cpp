/*
 * Reads colours from hex text or number arrays, and turns layer masks into arrays and back. Both
 * loads build their result in locals and assign the output last, so a refused value leaves it as
 * it was.
 */
#include "engine/reflect/Codec.h"

#include <cstdio>

namespace engine {

Fault Codec<Color>::Load(const Json& in, Color& out, LoadContext&) {
    if (in.is_string()) {
        const std::string text = in.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested too because %2x also matches a single digit. "#FF8000" reads as
        // 255, 128, 0 and keeps the opaque alpha of 255.
        const bool six = text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3;
        const bool eight = text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        if (!six && !eight) return "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]";
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return {};
    }
    float channels[4] = {0, 0, 0, 1};
    if (LoadNumbers(in, channels, 4, 1)) return "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]";
    out = {channels[0], channels[1], channels[2], channels[3]};
    return {};
}

Json Codec<LayerMask>::Save(const LayerMask& mask, const SaveContext&) {
    Json out = Json::array();
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (!mask.Contains(layer)) continue;
        const std::string& name = Layers::Name(layer);
        // A layer without a name is written as its index, which Load accepts as well.
        if (name.empty()) out.push_back(layer);
        else out.push_back(name);
    }
    return out;
}

Fault Codec<LayerMask>::Load(const Json& in, LayerMask& out, LoadContext&) {
    if (!in.is_array()) return "expected an array of layer names";
    LayerMask mask;
    for (const Json& entry : in) {
        std::optional<int> layer;
        if (entry.is_string()) layer = Layers::FromName(entry.get<std::string>());
        else if (entry.is_number_integer() && entry.get<int>() >= 0 && entry.get<int>() < Layers::kCount)
            layer = entry.get<int>();
        if (!layer) return "unknown layer " + entry.dump();
        // Bits are OR-ed in, so a repeated layer changes nothing: layers 0 and 3 give 1 | 8 = 9.
        mask.value |= 1u << *layer;
    }
    out = mask;
    return {};
}

}  // namespace engine
