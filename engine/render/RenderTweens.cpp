/*
 * Builds a colour tween whose callbacks hold the renderer by reference, so they may run only while
 * it exists.
 */
#include "engine/render/RenderTweens.h"

namespace engine {

Tween TweenMaterialColor(MeshRenderer& renderer, Color end, float duration) {
    return Tween::To<Color>(
        renderer, [&renderer] { return renderer.GetMaterial().GetColor(); },
        [&renderer](const Color& value) { renderer.GetMaterial().SetColor(value); }, end, duration);
}

}  // namespace engine
