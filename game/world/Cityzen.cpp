/*
 * Decides how a citizen goes down. A bullet's touch draws blood and leads to the death animation,
 * while a car's touch swaps the animated model for a ragdoll and pushes it. Both ways end in
 * DisableObj, with a longer time for the thrown body.
 */
#include "game/world/Cityzen.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Bullet.h"
#include "game/flow/MultikillCounter.h"
#include "game/world/CarController.h"
#include "game/world/ParticleHolder.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kTurnSeconds = 0.5f;
constexpr float kFallenStaysSeconds = 2.0f;
constexpr float kThrownStaysSeconds = 5.0f;
constexpr float kCarPush = 300.0f;

}  // namespace

void Cityzen::Reflect(engine::Type<Cityzen>& type) {
    type.Base<SetupedObject>()
        .Field("anim", &Cityzen::anim)
        .Field("dustVFX", &Cityzen::dustVFX)
        .Field("ragdoll", &Cityzen::ragdoll)
        .Field("mainObject", &Cityzen::mainObject)
        .Field("speed", &Cityzen::speed)
        .Method("Dead", &Cityzen::Dead)
        .Method("EnableRagdoll", &Cityzen::EnableRagdoll);
}

void Cityzen::Awake() { GetLogikComponent(); }

void Cityzen::Start() { ++SpawnManager::spawnedCityzens; }

// Zombies never kill by touch: an eater calls Dead() when it arrives.
void Cityzen::OnTriggerEnter(engine::Collider& other) {
    // The origin of the other object, not the exact point of touch.
    const glm::vec3 contact = other.GetTransform().GetPosition();
    // A bullet must sit on the collider itself; a car is also found through its parents, so any
    // part of it counts.
    if (other.GetComponent<Bullet>()) {
        ParticleHolder::_holder->InitializeBlood(contact);
        hitSound.Play();
        Dead();
    } else if (other.GetComponentInParent<CarController>()) {
        EnableRagdoll(contact, kCarPush);
    }
}

void Cityzen::TurnOnDust(engine::Transform& player) {
    engine::Tween::LookAt(GetTransform(), player.GetPosition(), kTurnSeconds);
    dustVFX->SetActive(true);
}

void Cityzen::Dead() {
    anim->SetTrigger("Death");
    DisableObj(kFallenStaysSeconds);
}

// The one citizen death that feeds the kill streak.
void Cityzen::EnableRagdoll(glm::vec3 pos, float force) {
    ++MultikillCounter::countOfKill;
    DisableObj(kThrownStaysSeconds);
    mainObject->SetActive(false);
    ragdoll->SetActive(true);
    const glm::vec3 at = GetTransform().GetPosition();
    // The difference is not normalised, so a more distant origin pushes harder: a citizen at x =
    // 10 hit from x = 8 with force 300 gets 600 along x, away from the car.
    if (auto* body = ragdoll->GetComponentInChildren<engine::Rigidbody>())
        body->AddForceAtPosition((at - pos) * force, at, engine::ForceMode::Force);
}
