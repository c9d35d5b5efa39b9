/*
 * Keeps one process-wide table of layer names, built on first use with only layer 0 named.
 */
#include "engine/core/Layers.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> defaults;
        defaults[0] = "Default";
        return defaults;
    }();
    return names;
}

void Layers::SetName(int layer, std::string name) {
    // A layer outside 0-31 is ignored.
    if (layer >= 0 && layer < kCount) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& Layers::Name(int layer) {
    // Static, so that the reference returned for an out-of-range layer stays valid.
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[static_cast<std::size_t>(layer)] : none;
}

std::optional<int> Layers::FromName(const std::string& name) {
    // Unnamed layers hold empty names, so an empty search would otherwise match one of them.
    if (name.empty()) return std::nullopt;
    for (int layer = 0; layer < kCount; ++layer)
        if (Names()[static_cast<std::size_t>(layer)] == name) return layer;
    return std::nullopt;
}

void Layers::ResetNames() {
    Names() = {};
    Names()[0] = "Default";
}

}  // namespace engine
