#include "engine/physics/LayerCollisionMatrix.h"

#include <fstream>
#include <optional>

#include "engine/core/Layers.h"

namespace engine {
namespace {

bool InRange(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

bool LayerCollisionMatrix::Collides(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (rows[static_cast<std::size_t>(a)] >> b) & 1u;
}

void LayerCollisionMatrix::SetCollides(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    auto set = [collide](std::uint32_t& row, int bit) {
        row = collide ? row | (1u << bit) : row & ~(1u << bit);
    };
    set(rows[static_cast<std::size_t>(a)], b);
    set(rows[static_cast<std::size_t>(b)], a);
}

Fault LayerCollisionMatrix::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) return path + ": cannot open the file";
    const Json data = Json::parse(file, nullptr, false);
    if (data.is_discarded()) return path + ": not valid JSON";
    if (auto fault = Read(data)) return path + ": " + *fault;
    return {};
}

Fault LayerCollisionMatrix::Read(const Json& data) {
    if (!data.is_object()) return std::string("/: expected an object");
    const auto pairs = data.find("ignoredLayerPairs");
    if (pairs == data.end()) return std::string("/ignoredLayerPairs: missing");
    if (!pairs->is_array()) return std::string("/ignoredLayerPairs: expected an array of layer-name pairs");
    LayerCollisionMatrix read;
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const Json& pair = (*pairs)[i];
        const std::string where = "/ignoredLayerPairs/" + std::to_string(i);
        if (!pair.is_array() || pair.size() != 2) return where + ": expected two layer names";
        std::array<int, 2> layers{};
        for (std::size_t side = 0; side < 2; ++side) {
            const Json& name = pair[side];
            const std::optional<int> layer = name.is_string() ? Layers::FromName(name.get<std::string>()) : std::nullopt;
            if (!layer) return where + "/" + std::to_string(side) + ": unknown layer " + name.dump();
            layers[side] = *layer;
        }
        read.SetCollides(layers[0], layers[1], false);
    }
    *this = read;
    return {};
}

}  // namespace engine
