#include "game/world/CarCollision.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/MaroderController.h"
#include "game/player/PlayerTruck.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kEntrySeconds = 3.0f;
constexpr float kHandOverPush = 500000.0f;
constexpr float kLeaveDistance = 80.0f;
constexpr float kWreckDelay = 0.5f;

}  // namespace

void CarCollision::Reflect(engine::Type<CarCollision>& type) {
    type.Base<CarController>()
        .Field("count_of_shoots_to_destroy", &CarCollision::count_of_shoots_to_destroy)
        .Field("start_count_of_shoots", &CarCollision::start_count_of_shoots)
        .Field("explousionVFX", &CarCollision::explousionVFX)
        .Field("FireVFX", &CarCollision::FireVFX)
        .Field("maroder", &CarCollision::maroder)
        .Field("controller", &CarCollision::controller)
        .Field("dead", &CarCollision::dead)
        .Field("player", &CarCollision::player)
        .Field("path", &CarCollision::path)
        .Method("EnableAI", &CarCollision::EnableAI)
        .Method("Destroy", &CarCollision::Destroy);
}

void CarCollision::Start() {
    controller = GetComponent<engine::AiDriver>();
    ++SpawnManager::spawndeCars;
    SpawnManager::cars.emplace_back(GetGameObject());
    start_count_of_shoots = count_of_shoots_to_destroy;
    StartRoutine(DistanceWatch());
    FollowTruck();
    EnterAlongPath();
}

// A template cannot name the scene's truck, so the driver is told whom to keep pace with here.
void CarCollision::FollowTruck() {
    if (player && !controller->target) controller->target = &player->GetTransform();
}

void CarCollision::EnterAlongPath() {
    const glm::vec3 start = GetTransform().GetPosition();
    for (glm::vec3& point : path) point += start;
    engine::Rigidbody& body = *rb;
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.mode = engine::PathMode::TopDown;
    options.resolution = 10;
    // From where the car was put (a body just moved with its transform may report its old place
    // until physics has stepped), and over the ground plane only: the wheels keep the car on the
    // kerbs and the road it crosses, instead of it being held at one height while the ground
    // pushes it up ever faster.
    const auto placed = [&body] { return body.GetTransform().GetPosition(); };
    const auto alongGround = [&body](const glm::vec3& p) { body.MovePosition({p.x, body.GetPosition().y, p.z}); };
    engine::Tween::Path(body, placed, alongGround, path, kEntrySeconds, options)
        .SetEase(engine::Ease::InSine)
        .OnComplete([car = engine::Ref<CarCollision>(this)] {
            if (car) car->EnableAI();
        });
}

void CarCollision::EnableAI() {
    rb->AddForce({0.0f, 0.0f, kHandOverPush}, engine::ForceMode::Force);
    controller->SetEnabled(true);
}

engine::Routine CarCollision::DistanceWatch() {
    player = engine::FindObjectOfType<PlayerTruck>();
    float distance = 0.0f;
    for (;;) {
        co_await engine::WaitFrame();
        if (player) distance = glm::distance(GetTransform().GetPosition(), player->GetTransform().GetPosition());
        if (distance > kLeaveDistance) break;
    }
    LeaveCarList();  // first: deactivating the car ends this routine
    GetGameObject().SetActive(false);
}

void CarCollision::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject& other = *collision.gameObject;
    if (!other.GetComponent<Bullet>() || dead) return;
    other.SetActive(false);
    --count_of_shoots_to_destroy;
    if (start_count_of_shoots * 0.5f > count_of_shoots_to_destroy && !FireVFX->IsActiveInHierarchy()) FireVFX->SetActive(true);
    if (count_of_shoots_to_destroy <= 0) Destroy(kWreckDelay);
}

void CarCollision::Destroy(float time) { StartRoutine(Wreck(time)); }

// Several wrecks may be asked for (more bullets in the wait, an explosion); only the first counts.
engine::Routine CarCollision::Wreck(float time) {
    co_await engine::WaitSeconds(time);
    if (dead) co_return;
    dead = true;
    // A car wrecked while it enters is thrown like any other, and never handed to its driver.
    engine::Tween::Kill(*rb);
    DeadRotate();
    for (const auto& marauder : maroder) {
        if (!marauder->IsEnabled()) marauder->SetEnabled(true);
        marauder->Kill();
    }
    explousionVFX->SetActive(true);
    controller->SetEnabled(false);
}
