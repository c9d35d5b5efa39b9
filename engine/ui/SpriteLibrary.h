#pragma once

#include <memory>
#include <string>

#include "engine/assets/Bitmap.h"
#include "engine/core/Fault.h"

namespace engine {

// Sprites by name from PNG files of the current asset database: "coin" is sprites/coin.png.
class SpriteLibrary {
public:
    // An empty name finds no sprite and no fault.
    static Fault Find(const std::string& name, std::shared_ptr<const Bitmap>& out);
};

}  // namespace engine
