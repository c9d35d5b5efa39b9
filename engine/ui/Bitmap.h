#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels the renderer uploads as a texture: straight RGBA, 8 bits a channel, rows from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace engine
