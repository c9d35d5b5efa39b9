#pragma once

#include "engine/core/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens the main colour of this renderer's own material, leaving the shared one alone. The
// material is taken through the renderer at every step, so a material set on the renderer while
// the tween runs is the one it goes on colouring.
Tween TweenMaterialColor(MeshRenderer& renderer, Color end, float duration);

}  // namespace engine
