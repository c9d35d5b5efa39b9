#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Fault.h"

namespace engine {

// Pixels the renderer uploads as a texture: straight RGBA, 8 bits a channel, rows from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Reads a PNG (or any format SDL_image knows). The fault says what is wrong; whoever asked
    // for the file names it.
    static Fault Read(const std::filesystem::path& file, Bitmap& out);
};

}  // namespace engine
