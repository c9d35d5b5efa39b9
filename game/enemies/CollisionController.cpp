#include "game/enemies/CollisionController.h"

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "game/enemies/RagdollHelper.h"
#include "game/enemies/Zombie.h"
#include "game/flow/OffTimer.h"
#include "game/world/ParticleHolder.h"

namespace {

constexpr float kSidewaysPushScale = 10.0f;

}  // namespace

void CollisionController::Reflect(engine::Type<CollisionController>& type) {
    type.Field("bodyParts", &CollisionController::bodyParts)
        .Field("collided", &CollisionController::collided)
        .Field("brokenPart", &CollisionController::brokenPart)
        .Field("zombieParent", &CollisionController::zombieParent)
        .Field("helper", &CollisionController::helper)
        .Field("shootsToKill", &CollisionController::shootsToKill)
        .Field("force", &CollisionController::force);
}

void CollisionController::OnEnable() {
    if (bodyParts == BodyParts::Head) heads.push_back(this);
}

void CollisionController::OnDisable() { std::erase(heads, this); }

void CollisionController::OnTriggerEnter(engine::Collider& other) {
    if (collided) return;
    collided = true;
    Damage(other.GetGameObject());
}

// A body box never breaks and keeps its latch, so bullets make the enemy flinch once; boxes that
// take several hits stay latched too, leaving the rest of their count to explosions.
void CollisionController::Damage(engine::GameObject& obj) {
    ParticleHolder::_holder->InitializeBlood(GetTransform().GetPosition());
    --shootsToKill;
    (bodyParts == BodyParts::Head && shootsToKill <= 0 ? headShotSound : hitSound).Play();
    if (bodyParts == BodyParts::Body) {
        zombieParent->Hit();
        return;
    }
    if (shootsToKill > 0) return;
    collided = false;
    switch (bodyParts) {
        case BodyParts::Hand: SwitchBodyParts(obj.GetTransform()); break;
        case BodyParts::Leg:
            zombieParent->LegDamage();
            SwitchBodyParts(obj.GetTransform());
            break;
        case BodyParts::Head:
            engine::Haptics::Current().Play(engine::HapticType::Light, true);
            zombieParent->SetDeath();
            SwitchBodyParts(obj.GetTransform());
            if (helper) SwitchOnRagdoll();
            break;
        case BodyParts::Body: break;
    }
}

// Switched on, the ragdoll takes the enemy's pose and, on a marauder, hides it; its head stays
// with the one that flew off.
void CollisionController::SwitchOnRagdoll() {
    helper->GetTransform().SetParent(nullptr, true);
    helper->GetGameObject().SetActive(true);
    helper->SetOffHead();
}

// The push leans towards the hitter by ten times its sideways offset from the box and always lifts
// a little; an explosion, passing the box itself, lifts straight up. Divided by the time scale so
// that it looks the same under slow motion.
void CollisionController::SwitchBodyParts(const engine::Transform& t) {
    engine::GameObject& limb = *brokenPart;
    limb.SetActive(true);
    limb.AddComponent<OffTimer>();
    const glm::vec3 p = GetTransform().GetPosition();
    const glm::vec3 q = t.GetPosition();
    const glm::vec3 v{(q.x - p.x) * kSidewaysPushScale, 1.0f, (q.z - p.z) * kSidewaysPushScale};
    const glm::vec3 push = v * force / engine::Time::timeScale;
    limb.GetComponent<engine::Rigidbody>()->AddForceAtPosition(push, limb.GetTransform().GetPosition(),
                                                               engine::ForceMode::Force);
    limb.GetTransform().SetParent(nullptr, true);
    GetGameObject().SetActive(false);
}
