#pragma once

#include "engine/assets/Bitmap.h"

namespace engine {

// A texture's pixels as textures/<name>.png holds them; a kind of its own, so that the asset
// database keeps textures apart from sprites of the same name.
struct TextureImage : Bitmap {};

}  // namespace engine
