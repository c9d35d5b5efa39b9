#include "game/player/PlayerTruck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/services/Haptics.h"
#include "engine/render/RenderTweens.h"
#include "game/enemies/Bullet.h"
#include "game/flow/UIInstance.h"
#include "game/player/ThrowObject.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kFireSeconds = 4.0f;
constexpr int kFireDamage = 2;
constexpr float kCruisingSpeed = 8.0f;  // units a second on the street, where the engine sounds as recorded
constexpr float kIdlePitch = 0.75f;

// The engine's note follows the road speed, from idle at a standstill, and drifts a little with the
// load on two slow waves, so that the recorded loop never comes round the same.
float EnginePitch(float forwardSpeed, double time) {
    constexpr double tau = 2.0 * std::numbers::pi;
    const auto load = static_cast<float>(0.015 * std::sin(tau * 0.21 * time) + 0.01 * std::sin(tau * 0.53 * time));
    const float road = std::clamp(forwardSpeed / kCruisingSpeed, 0.0f, 1.5f);
    return (kIdlePitch + (1.0f - kIdlePitch) * road) * (1.0f + load);
}

}  // namespace

void PlayerTruck::Reflect(engine::Type<PlayerTruck>& type) {
    type.Field("speed", &PlayerTruck::speed)
        .Field("dead", &PlayerTruck::dead)
        .Field("shootsToKill", &PlayerTruck::shootsToKill)
        .Field("force", &PlayerTruck::force)
        .Field("fireTemplate", &PlayerTruck::fireTemplate)
        .Field("rend", &PlayerTruck::rend)
        .Field("color", &PlayerTruck::color)
        .Field("part", &PlayerTruck::part)
        .Field("hitMarks", &PlayerTruck::hitMarks)
        .Method("Fire", &PlayerTruck::Fire);
}

// Taken when created, since a hit or a fire may come before the first frame.
void PlayerTruck::Awake() { rb = GetComponent<engine::Rigidbody>(); }

void PlayerTruck::OnEnable() { engineSound.Start(); }

void PlayerTruck::OnDisable() { engineSound.Stop(); }

void PlayerTruck::Start() { StartRoutine(Move()); }

// Forward along the world's +Z whatever the truck's heading; sideways never, up and down as it falls.
engine::Routine PlayerTruck::Move() {
    for (;;) {
        co_await engine::WaitFixedStep();
        rb->SetVelocity({0.0f, rb->GetVelocity().y, speed * engine::Time::fixedDeltaTime});
        engineSound.SetPitch(EnginePitch(speed * engine::Time::fixedDeltaTime, engine::Time::time));
    }
}

void PlayerTruck::OnCollisionEnter(engine::Collision& collision) {
    const engine::GameObject& other = *collision.gameObject;
    if (!other.GetComponent<Bullet>() && !other.GetComponent<ThrowObject>()) return;
    engine::Haptics::Current().Play(engine::HapticType::Medium, true);
    if (dead) return;
    MarkHit(collision);
    if (--shootsToKill <= 0) {
        dead = true;
        LoseRoutine();
    }
    Flash();
}

// A hit comes from where the object was flying from; one whose body tells no speed of its own (a
// bullet carried by its sweep, a wreck moved by its throw) from the side of the truck it struck.
void PlayerTruck::MarkHit(const engine::Collision& collision) const {
    if (!hitMarks) return;
    constexpr float kMoving = 1.0f;  // units a second, over the ground
    const glm::vec3 own = collision.relativeVelocity + rb->GetVelocity();
    const glm::vec3 flight{own.x, 0.0f, own.z};
    if (glm::length(flight) > kMoving) {
        hitMarks->Show(-flight);
        return;
    }
    hitMarks->Show(collision.gameObject->GetTransform().GetPosition() - GetTransform().GetPosition());
}

void PlayerTruck::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& car = other.GetGameObject();
    if (!car.CompareTag("ZombieCar")) return;
    // The car is only switched off, not destroyed, so its entry has to be taken out of the list by
    // hand.
    std::erase_if(SpawnManager::cars, [&](const engine::Ref<engine::GameObject>& listed) { return listed.Get() == &car; });
    car.SetActive(false);
}

void PlayerTruck::Fire() {
    Flash();
    fireTemplate->SetActive(false);  // a fire already showing starts over
    StartRoutine(SetFire());
}

// Fire alone never ends the level: the budget is tested only when a hit lands.
engine::Routine PlayerTruck::SetFire() {
    shootsToKill -= kFireDamage;
    fireTemplate->SetActive(true);
    co_await engine::WaitSeconds(kFireSeconds);
    fireTemplate->SetActive(false);
}

void PlayerTruck::Flash() {
    // One flash at a time: hits during a running flash still count but do not restart it.
    if (color) return;
    color = true;
    StartRoutine(ColorRoutine());
}

engine::Routine PlayerTruck::ColorRoutine() {
    engine::Tween::Kill(*rend);
    // Two loops of half a second, to red and back, fill the one second waited below; change them
    // together or the flag clears at the wrong time.
    engine::TweenMaterialColor(*rend, engine::Color::Red(), 0.5f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
    co_await engine::WaitSeconds(1.0);
    color = false;
}

void PlayerTruck::LoseRoutine() {
    // The push goes to the body, which outlives this component. Destroying the component also ends
    // Move, which would otherwise overwrite the forward velocity on the next step.
    rb->AddForceAtPosition({0.0f, force, force}, rb->GetPosition(), engine::ForceMode::Force);
    UIInstance::instance->Lose();
    part->SetActive(true);
    engine::Destroy(*this);
}
