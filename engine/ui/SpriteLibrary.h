#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/reflect/Codec.h"
#include "engine/ui/Bitmap.h"

namespace engine {

// Sprites by name from PNG files: "coin" is <assets>/sprites/coin.png. Each is read once; a
// sprite that cannot be read is reported once, with the file and the reason, and draws as a
// plain rectangle.
class SpriteLibrary {
public:
    // The assets folder: set by start-up; until then $HORDE_ASSETS, else ./assets.
    static void SetRoot(std::filesystem::path assetsRoot);
    static std::filesystem::path Root();

    // Null for an empty name and for a sprite that cannot be read.
    static std::shared_ptr<const Bitmap> Find(const std::string& name);
    // Reads a PNG (or any format SDL_image knows) into straight RGBA; a fault names the file.
    static Fault Read(const std::filesystem::path& file, Bitmap& out);
};

}  // namespace engine
