#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Bitmap.h"
#include "engine/core/Color.h"

namespace engine {

struct UiVertex {
    glm::vec2 position;  // screen pixels from the bottom-left
    glm::vec2 uv;        // 0–1 across the texture, (0, 0) at its bottom-left
};

// One thing the UI asks the renderer to draw: a list of triangles (three vertices each) in one
// colour, textured or not. Fills and rotations are already in the geometry, so the renderer
// only needs alpha-blended textured triangles.
struct DrawItem {
    std::vector<UiVertex> triangles;
    Color color;                            // multiplies the texture, straight alpha
    std::shared_ptr<const Bitmap> texture;  // null: plain colour; the same pointer: the same texture
};

// Back to front: draw in order with blending, no depth test, over the 3D scene.
using DrawList = std::vector<DrawItem>;

}  // namespace engine
