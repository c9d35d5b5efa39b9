/*
 * Ties a collider's enabled state to its place in the physics system: enabling attaches it,
 * disabling detaches it, and Refresh does both in turn.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

std::uint64_t made = 0;

}  // namespace

// Incremented before use, so the first collider gets serial 1.
Collider::Collider() : serial(++made) {}
Collider::~Collider() = default;

void Collider::Reflect(Type<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness)
        .Field("center", &Collider::center);
}

void Collider::OnEnable() {
    if (auto* physics = Engine::Current().GetSystem<PhysicsSystem>()) physics->Attach(*this);
}

void Collider::OnDisable() {
    if (system) system->Detach(*this);
}

// Detaching comes first, so that joining again reads the settings afresh; an inactive collider
// stays out until it is enabled.
void Collider::Refresh() {
    if (system) system->Detach(*this);
    if (IsActiveAndEnabled()) OnEnable();
}

glm::vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(center); }

}  // namespace engine
