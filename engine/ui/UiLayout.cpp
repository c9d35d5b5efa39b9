/*
 * Turns the scene's canvases into a flat list of nodes, each with a rectangle in its own space and
 * a matrix to the screen. LayOut starts one root per outermost canvas, and LayOutChildren descends
 * from it depth first, placing the children by their own rectangles or by the parent's layout
 * group. Child composes each matrix from the parent's. RaycastUI walks the same list backwards and
 * maps the screen point into each element's space.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// 2D affine maps as 3×3 matrices (column-major, like the rest of glm).
glm::mat3 Translation(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

// The columns are the images of the x and y axes. With a 90 degree turn and scale (2, 3), x maps
// to (0, 2) and y to (-3, 0).
glm::mat3 RotationAndScale(const Transform& transform) {
    // The turn about Z as it shows on the screen: where the rotation takes the x axis.
    const glm::vec3 right = transform.GetLocalRotation() * glm::vec3(1, 0, 0);
    const float angle = std::atan2(right.y, right.x);
    const glm::vec3 scale = transform.GetLocalScale();
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(std::cos(angle) * scale.x, std::sin(angle) * scale.x, 0.0f);
    m[1] = glm::vec3(-std::sin(angle) * scale.y, std::cos(angle) * scale.y, 0.0f);
    return m;
}

// The search starts at the parent, because starting at the object itself would find its own
// canvas.
bool InsideAnotherCanvas(const GameObject& object) {
    const Transform* parent = object.GetTransform().GetParent();
    return parent && parent->GetGameObject().GetComponentInParent<Canvas>();
}
}  // namespace

glm::vec2 UiLayout::ScreenSize() {
    return {static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
}

std::vector<UiNode> UiLayout::LayOut(Scene& scene, glm::vec2 screenSize) {
    std::vector<Canvas*> canvases;
    scene.ByType().ForEach<Canvas>([&canvases](Canvas& canvas) {
        // A nested canvas gets no root of its own; the walk from the outer canvas reaches it as an
        // ordinary child, so it isn't laid out twice.
        if (!InsideAnotherCanvas(canvas.GetGameObject())) canvases.push_back(&canvas);
    });
    // Stable, so canvases with equal sortOrder keep the order in which the scene listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

    std::vector<UiNode> nodes;
    for (Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFactor(screenSize);
        glm::mat3 toScreen(1.0f);
        toScreen[0][0] = toScreen[1][1] = scale;
        // The root rectangle is in canvas units with its origin at the bottom-left: a 1920x1080
        // screen at scale 2 gives 960x540.
        nodes.push_back({&canvas->GetGameObject(), toScreen, {{0, 0}, screenSize / scale}, scale});
        // Passes a copy of the node, since the recursion appends to the same vector and a
        // reallocation would leave a reference to its element dangling.
        LayOutChildren(UiNode(nodes.back()), nodes);
    }
    return nodes;
}

void UiLayout::LayOutChildren(const UiNode& parent, std::vector<UiNode>& out) {
    std::vector<GameObject*> children;
    for (Transform* child : parent.object->GetTransform().GetChildren())
        if (child->GetGameObject().IsActiveInHierarchy()) children.push_back(&child->GetGameObject());

    std::vector<RectTransform::Placement> placements;
    for (GameObject* child : children) {
        const RectTransform* rect = child->GetComponent<RectTransform>();
        // An object without a rectangle fills its parent's.
        placements.push_back(rect ? rect->Place(parent.rect) : RectTransform::Placement{parent.rect.Center(), parent.rect.Size()});
    }
    const LayoutGroup* group = parent.object->GetComponent<LayoutGroup>();
    // The group receives the sizes the children would have had on their own, and its cells then
    // replace those placements. Cells are matched to children by index, so Arrange has to return
    // one for each active child, in order.
    if (group && group->IsActiveAndEnabled()) {
        std::vector<glm::vec2> sizes;
        for (const auto& placement : placements) sizes.push_back(placement.size);
        const std::vector<UiRect> cells = group->Arrange(parent.rect, sizes);
        for (std::size_t i = 0; i < children.size(); ++i) {
            const RectTransform* rect = children[i]->GetComponent<RectTransform>();
            // The cell is turned back into a pivot position, so that Child rebuilds the same
            // rectangle around the pivot: a centre pivot lands in the middle of the cell.
            placements[i] = {cells[i].At(rect ? rect->pivot : glm::vec2(0.5f)), cells[i].Size()};
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        out.push_back(Child(parent, *children[i], placements[i].pivotPosition, placements[i].size));
        // The whole subtree is appended before the next sibling, which keeps the list back to
        // front.
        LayOutChildren(UiNode(out.back()), out);
    }
}

UiNode UiLayout::Child(const UiNode& parent, GameObject& child, glm::vec2 pivotPosition, glm::vec2 size) {
    const Transform& transform = child.GetTransform();
    RectTransform* rect = child.GetComponent<RectTransform>();
    const UiRect local = rect ? rect->LocalRect(size) : UiRect{-size * 0.5f, size * 0.5f};
    // Layout also stores the result in the component, so its rect is as recent as the last layout.
    if (rect) rect->rect = local;
    // Rotation and scale apply first, around the pivot at the local origin; the translation then
    // moves the pivot into place. The local position is an offset from that place, and its z is
    // dropped.
    const glm::mat3 toParent = Translation(pivotPosition + glm::vec2(transform.GetLocalPosition())) * RotationAndScale(transform);
    return {&child, parent.toScreen * toParent, local, parent.scaleFactor};
}

std::vector<GameObject*> RaycastUI(const std::vector<UiNode>& nodes, glm::vec2 screenPoint) {
    std::vector<GameObject*> hits;
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        const Graphic* graphic = node->object->GetComponent<Graphic>();
        if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
        // A zero scale on either axis makes the matrix singular, and the inverse below would
        // divide by zero.
        const float determinant = glm::determinant(node->toScreen);
        if (std::abs(determinant) < 1e-12f) continue;  // scaled to nothing: nothing to hit
        // Testing in the element's own space lets a rotated element be hit by its true shape
        // instead of its screen bounds.
        const glm::vec2 local(glm::inverse(node->toScreen) * glm::vec3(screenPoint, 1.0f));
        if (node->rect.Contains(local)) hits.push_back(node->object);
    }
    return hits;
}

std::vector<GameObject*> RaycastUI(glm::vec2 screenPoint) {
    return RaycastUI(UiLayout::LayOut(ActiveScene(), UiLayout::ScreenSize()), screenPoint);
}

}  // namespace engine
