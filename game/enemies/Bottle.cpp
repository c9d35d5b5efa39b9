#include "game/enemies/Bottle.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerTruck.h"

namespace {

constexpr float kFireReach = 5.0f;

}  // namespace

void Bottle::Reflect(engine::Type<Bottle>& type) {
    type.Field("particle", &Bottle::particle).Method("Broke", &Bottle::Broke);
}

// Every collider of the truck within reach sets it on fire, so a truck of several colliders
// burns once for each.
void Bottle::Broke() {
    smash.Play();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(GetTransform().GetPosition(), kFireReach))
        if (auto* truck = collider->GetComponentInParent<PlayerTruck>()) truck->Fire();
    GetGameObject().SetActive(false);
    particle->SetActive(true);
    particle->GetTransform().SetParent(nullptr, true);
}
