/*
 * Turns an object's boxes into world-space triangles for the mesh cut.
 */
#include "engine/nav/NavSurface.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

void NavSurface::Reflect(Type<NavSurface>& type) {
    type.Field("center", &NavSurface::center).Field("size", &NavSurface::size).Field("walkable", &NavSurface::walkable);
}

void NavSurface::AddTo(NavGeometry& geometry) const {
    // The pose is read now: moving the object later leaves triangles already added where they
    // were.
    const glm::mat4& toWorld = GetTransform().GetLocalToWorldMatrix();
    const std::vector<BoxCollider*> boxes = GetGameObject().GetComponents<BoxCollider>();
    if (boxes.empty()) geometry.AddBox(toWorld, center, size, walkable);
    // One `walkable` flag covers all of the object's colliders.
    for (const BoxCollider* box : boxes) geometry.AddBox(toWorld, box->center, box->size, walkable);
}

}  // namespace engine
