#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Bitmap.h"
#include "engine/assets/LoadSite.h"
#include "engine/core/Fault.h"

namespace engine {

// Sprites are a kind of their own, though the pixels are a plain bitmap, so that a texture of
// the same name is not mistaken for one.
struct Sprite : Bitmap {};

// Sprites by name from PNG files of the current asset database: "coin" is sprites/coin.png.
class SpriteLibrary {
public:
    // An empty name finds no sprite and no fault.
    static Fault Find(const std::string& name, std::shared_ptr<const Bitmap>& out);
    // The kind's loader, registered with RegisterUiTypes.
    static std::shared_ptr<const Sprite> Read(const std::filesystem::path& file, LoadSite& site);
};

}  // namespace engine
