#include "game/enemies/BossController.h"

#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPoints.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Bullet.h"
#include "game/flow/UIInstance.h"
#include "game/player/ThrowObject.h"
#include "game/world/ParticleHolder.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr double kRouteDelay = 2.0;      // game seconds before the boss sets off
constexpr double kCheckInterval = 0.25;  // how often it looks whether it has arrived
constexpr float kArrival = 1.0f;         // closer than this to its destination, it has arrived
constexpr double kPause = 6.0;           // at a waypoint: the leap, the pick-up and the throw
constexpr double kWinDelay = 3.0;
constexpr float kThrownMass = 5000.0f;
constexpr float kFlightSeconds = 0.8f;
const glm::vec3 kAimAhead{0.0f, 1.0f, 4.0f};  // from the truck, where a throw lands

}  // namespace

void BossController::Reflect(engine::Type<BossController>& type) {
    type.Field("anim", &BossController::anim)
        .Field("agent", &BossController::agent)
        .Field("pointsParent", &BossController::pointsParent)
        .Field("waypoints", &BossController::waypoints)
        .Field("player", &BossController::player)
        .Field("pointCount", &BossController::pointCount)
        .Field("pickPoint", &BossController::pickPoint)
        .Field("throwObj", &BossController::throwObj)
        .Field("mat", &BossController::mat)
        .Field("throwForce", &BossController::throwForce)
        .Field("pl", &BossController::pl)
        .Field("health", &BossController::health)
        .Field("maxHealth", &BossController::maxHealth)
        .Field("healthImage", &BossController::healthImage)
        .Field("death", &BossController::death)
        .Method("PickUpObject", &BossController::PickUpObject)
        .Method("LookToPlayer", &BossController::LookToPlayer)
        .Method("Throw", &BossController::Throw)
        .Method("Jump", &BossController::Jump)
        .Method("Step", &BossController::Step);
}

void BossController::OnEnable() {
    ++SpawnManager::spawnedCityzens;
    anim = GetComponent<engine::Animator>();
    agent = GetComponent<engine::NavAgent>();
    waypoints.clear();
    if (pointsParent)
        for (Waypoint* waypoint : pointsParent->GetGameObject().GetComponentsInChildren<Waypoint>())
            waypoints.emplace_back(waypoint);
    maxHealth = health;
    pl = player ? player->GetGameObject().GetComponent<PlayerTruck>() : nullptr;
    if (const engine::Fault fault = SetupFault()) {
        engine::Log::Error("BossController on '{}': {}; the boss stands still", GetName(), *fault);
        return;
    }
    StartRoutine(BossRoutine());
}

engine::Fault BossController::SetupFault() const {
    if (!anim) return "no Animator on its object";
    if (!agent) return "no NavAgent on its object";
    if (waypoints.empty()) return "no Waypoint at or below pointsParent";
    if (!player) return "no player";
    if (!pickPoint) return "no pickPoint";
    if (!healthImage) return "no healthImage";
    return {};
}

// At the last waypoint the route ends instead of reading past it: the boss stays there.
engine::Routine BossController::BossRoutine() {
    co_await engine::WaitSeconds(kRouteDelay);
    anim->SetBool("Run", true);
    agent->SetDestination(waypoints[static_cast<std::size_t>(pointCount)]->GetTransform().GetPosition());
    for (;;) {
        co_await engine::WaitSeconds(kCheckInterval);
        if (glm::distance(GetTransform().GetPosition(), agent->GetDestination()) < kArrival) {
            anim->SetTrigger("Jump");
            co_await engine::WaitSeconds(kPause);
            const std::size_t next = static_cast<std::size_t>(pointCount) + 1;
            if (next >= waypoints.size() || !waypoints[next]) {
                anim->SetBool("Run", false);
                co_return;
            }
            ++pointCount;
            agent->SetDestination(waypoints[next]->GetTransform().GetPosition());
        }
        if (death) co_return;
    }
}

void BossController::PickUpObject() {
    const std::size_t at = static_cast<std::size_t>(pointCount);
    if (at >= waypoints.size() || !waypoints[at] || !waypoints[at]->throwObject) return;
    throwObj = waypoints[at]->throwObject;
    engine::Transform& held = throwObj->GetTransform();
    held.SetParent(pickPoint.Get(), true);
    held.SetPositionAndRotation(pickPoint->GetPosition(), pickPoint->GetRotation());
    TurnToPlayer(0.2f);
}

void BossController::LookToPlayer() { TurnToPlayer(1.0f); }

// A timed flight rather than a push: the object reaches the point ahead of where the truck was,
// whatever it weighs; a truck that has driven on may be missed.
void BossController::Throw() {
    if (!throwObj || !player || throwObj->GetTransform().GetParent() != pickPoint.Get()) return;
    engine::GameObject& thrown = *throwObj;
    thrown.GetTransform().SetParent(nullptr, true);
    // Shaped before it joins the world, so that the hull is whole from its first step.
    auto hull = std::make_unique<engine::MeshCollider>();
    hull->vertices = engine::MeshPointsBelow(thrown.GetTransform());
    mat.ApplyTo(*hull);
    thrown.AddComponent(std::move(hull));
    engine::Rigidbody& body = thrown.AddComponent<engine::Rigidbody>();
    body.SetMass(kThrownMass);
    thrown.AddComponent<ThrowObject>();
    engine::Tween::To<glm::vec3>(
        body, [&body] { return body.GetTransform().GetPosition(); },
        [&body](const glm::vec3& position) { body.MovePosition(position); }, player->GetPosition() + kAimAhead,
        kFlightSeconds)
        .SetEase(engine::Ease::InSine);
}

void BossController::Jump() {
    stomp.Play();
    ShakeCamera(0.2f, 3.0f);
    engine::Haptics::Current().Play(engine::HapticType::Medium, true);
}

void BossController::Step() {
    stomp.Play();
    engine::Haptics::Current().Play(engine::HapticType::Light, true);
    ShakeCamera(0.1f, 0.5f);
}

void BossController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& bullet = other.GetGameObject();
    if (death || !bullet.GetComponent<Bullet>()) return;
    if (ParticleHolder::_holder) ParticleHolder::_holder->InitializeBlood(bullet.GetTransform().GetPosition());
    bullet.SetActive(false);
    hitSound.Play();
    health -= 1.0f;
    healthImage->fillAmount = health / maxHealth;
    if (health <= 0.0f) Defeat();
}

// For the result screen the boss counts as the one citizen of the level, saved when it falls.
void BossController::Defeat() {
    death = true;
    anim->SetTrigger("Death");
    ++SpawnManager::alivedCityzens;
    agent->speed = 0.0f;
    StartRoutine(Wait());
    if (pl) pl->speed = 0.0f;
}

engine::Routine BossController::Wait() {
    co_await engine::WaitSeconds(kWinDelay);
    if (UIInstance::instance) UIInstance::instance->Win();
}

// Upright: it turns about its vertical axis only.
void BossController::TurnToPlayer(float seconds) {
    if (player) engine::Tween::LookAt(GetTransform(), player->GetPosition(), seconds, engine::AxisConstraint::Y);
}

// A shake that starts while another runs would take the shaken pose as the camera's rest: one at a time.
void BossController::ShakeCamera(float seconds, float strength) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || cameraShake.IsActive()) return;
    cameraShake = engine::Tween::ShakeRotation(camera->GetTransform(), seconds, strength);
}
