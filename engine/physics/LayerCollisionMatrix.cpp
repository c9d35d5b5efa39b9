/*
 * Keeps the layer table as one 32-bit row per layer, bit b of row a telling whether the two may
 * touch. Edits write a pair's bit in both layers' rows, so a query can read either row. Loading
 * fills a separate table and copies it over this one only after the whole list has been read, so a
 * fault halfway leaves the old table standing.
 */
#include "engine/physics/LayerCollisionMatrix.h"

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

std::uint32_t LayerCollisionMatrix::Row(int layer) const { return InRange(layer) ? rows[static_cast<std::size_t>(layer)] : 0u; }

void LayerCollisionMatrix::SetCollides(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    // Ignoring layers 2 and 5 clears bit 5 of row 2 and bit 2 of row 5; a layer paired with itself
    // has its one bit written twice.
    auto set = [collide](std::uint32_t& row, int bit) {
        row = collide ? row | (1u << bit) : row & ~(1u << bit);
    };
    set(rows[static_cast<std::size_t>(a)], b);
    set(rows[static_cast<std::size_t>(b)], a);
}

bool LayerCollisionMatrix::Read(const Json& data, const Json::json_pointer& at, LoadSite& site) {
    if (!data.is_object()) return site.Fail(at, "expected an object");
    const auto pairs = data.find("ignoredLayerPairs");
    if (pairs == data.end()) return site.Fail(at / "ignoredLayerPairs", "missing");
    if (!pairs->is_array()) return site.Fail(at / "ignoredLayerPairs", "expected an array of layer-name pairs");
    // A new matrix has every bit set, so pairs the list leaves out collide, whatever this matrix
    // held before.
    LayerCollisionMatrix read;
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const Json& pair = (*pairs)[i];
        const Json::json_pointer where = at / "ignoredLayerPairs" / i;
        if (!pair.is_array() || pair.size() != 2) return site.Fail(where, "expected two layer names");
        std::array<int, 2> layers{};
        for (std::size_t side = 0; side < 2; ++side) {
            const Json& name = pair[side];
            const std::optional<int> layer = name.is_string() ? Layers::FromName(name.get<std::string>()) : std::nullopt;
            if (!layer) return site.Fail(where / side, "unknown layer " + name.dump());
            layers[side] = *layer;
        }
        read.SetCollides(layers[0], layers[1], false);
    }
    *this = read;
    return true;
}

}  // namespace engine
