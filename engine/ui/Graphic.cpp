/*
 * Holds what drawable UI elements share: the colour they are drawn in and the building of textured
 * quads from a layout node.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::Reflect(Type<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

void Graphic::AppendQuad(const UiNode& node, const UiRect& local, const UiRect& uv, std::vector<UiVertex>& out) {
    const UiVertex bottomLeft{node.ToScreen(local.min), uv.min};
    const UiVertex bottomRight{node.ToScreen({local.max.x, local.min.y}), {uv.max.x, uv.min.y}};
    const UiVertex topRight{node.ToScreen(local.max), uv.max};
    const UiVertex topLeft{node.ToScreen({local.min.x, local.max.y}), {uv.min.x, uv.max.y}};
    // The triangles share the diagonal from bottom left to top right, and both turn
    // counter-clockwise in local space, where y points up.
    out.insert(out.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

}  // namespace engine
