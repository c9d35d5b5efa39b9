#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/assets/LoadSite.h"
#include "engine/core/Json.h"

namespace engine {

// Which pairs of layers may touch. Every pair does until the project's data says otherwise.
class LayerCollisionMatrix {
public:
    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    // The layers that `layer` touches, one bit each; none for a layer out of range.
    std::uint32_t Row(int layer) const;
    friend bool operator==(const LayerCollisionMatrix&, const LayerCollisionMatrix&) = default;

    // Reads {"ignoredLayerPairs": [["LayerA", "LayerB"], ...]}, found at `at` in its file, with
    // layers named as in Layers. False, with the fault at the site and the matrix as it was, when
    // the data is wrong.
    bool Read(const Json& data, const Json::json_pointer& at, LoadSite& site);

private:
    std::array<std::uint32_t, 32> rows = [] {
        std::array<std::uint32_t, 32> all;
        all.fill(~0u);
        return all;
    }();
};

}  // namespace engine
