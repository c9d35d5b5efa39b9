/*
 * Forwards static calls to the current engine's PhysicsSystem, looked up anew each time so that no
 * pointer outlives its engine here. Without one, queries give an empty answer and setting gravity
 * does nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

PhysicsSystem* World() { return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr; }

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           LayerMask layerMask) {
    PhysicsSystem* world = World();
    return world ? world->Raycast(origin, direction, maxDistance, layerMask) : std::nullopt;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius, LayerMask layerMask) {
    PhysicsSystem* world = World();
    return world ? world->OverlapSphere(centre, radius, layerMask) : std::vector<Collider*>{};
}

glm::vec3 Physics::GetGravity() {
    PhysicsSystem* world = World();
    // The same value that PhysicsSystem's constructor gives its world, so callers see the usual
    // default even without one.
    return world ? world->GetGravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsSystem* world = World()) world->SetGravity(gravity);
}

}  // namespace engine
