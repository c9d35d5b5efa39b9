#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Fault.h"
#include "engine/core/Json.h"

namespace engine {

// Which pairs of layers may touch. Every pair does until the project's data says otherwise.
class LayerCollisionMatrix {
public:
    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);

    // Reads {"ignoredLayerPairs": [["LayerA", "LayerB"], ...]} with layers named as in Layers.
    // On a fault (naming the file, the JSON path and what is wrong) the matrix is left as it was.
    Fault Load(const std::string& path);
    Fault Read(const Json& data);

private:
    std::array<std::uint32_t, 32> rows = [] {
        std::array<std::uint32_t, 32> all;
        all.fill(~0u);
        return all;
    }();
};

}  // namespace engine
