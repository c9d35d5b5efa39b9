/*
 * A collision with anything outside a zombie's hierarchy gathers the colliders within radius of
 * the door, pushes the rigidbodies found on their objects outwards and then switches the effect
 * on.
 */
#include "game/world/DoorCollision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/SetupedZombie.h"

namespace {

constexpr float kPowerShare = 0.1f;
constexpr float kUpwardsModifier = 3.0f;

}  // namespace

void DoorCollision::Reflect(engine::Type<DoorCollision>& type) {
    type.Field("explousionVFX", &DoorCollision::explousionVFX)
        .Field("power", &DoorCollision::power)
        .Field("radius", &DoorCollision::radius);
}

// Nothing latches the door: every ram blasts again.
void DoorCollision::OnCollisionEnter(engine::Collision& collision) {
    if (collision.gameObject->GetComponentInParent<SetupedZombie>()) return;
    const glm::vec3 centre = GetTransform().GetPosition();
    // The body is looked up on the collider's own object, so a collider on a child object does not
    // pass the push up to its parent.
    for (engine::Collider* near : engine::Physics::OverlapSphere(centre, radius))
        if (auto* body = near->GetGameObject().GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(power * kPowerShare, centre, radius, kUpwardsModifier, engine::ForceMode::Force);
    // A one-shot effect may have removed itself after an earlier ram.
    if (explousionVFX) explousionVFX->SetActive(true);
}
