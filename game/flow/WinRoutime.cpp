#include "game/flow/WinRoutime.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/enemies/SetupedZombie.h"
#include "game/player/CameraBroke.h"
#include "game/player/PlayerTruck.h"
#include "game/player/Shooting.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kTruckRollSeconds = 1.8f;
constexpr int kZombies = 7;
constexpr double kZombieInterval = 0.2;
constexpr float kZombieSink = 0.75f;  // templates stand on their feet, spawn points at waist height
constexpr float kZombieTurnSeconds = 0.2f;
constexpr float kZombieRunSeconds = 3.0f;
constexpr double kCarAt = kZombieInterval * kZombies + 1.0;  // seconds after the entry
constexpr float kCarTurnSeconds = 0.01f;
constexpr double kCameraDropAt = kCarAt + 0.2;

// `point` at the height of `from`: the rush runs level, whatever the height of the door's point.
glm::vec3 Level(const engine::Transform& point, const engine::Transform& from) {
    const glm::vec3 at = point.GetPosition();
    return {at.x, from.GetPosition().y, at.z};
}

// A wait that ends `seconds` after `entry` on the game clock, however late it is started.
engine::WaitSeconds WaitUntil(double entry, double seconds) {
    return engine::WaitSeconds(std::max(0.0, entry + seconds - engine::Time::time));
}

}  // namespace

void WinRoutime::Reflect(engine::Type<WinRoutime>& type) {
    type.Field("cam1", &WinRoutime::cam1)
        .Field("truck", &WinRoutime::truck)
        .Field("endTruckPoint", &WinRoutime::endTruckPoint)
        .Field("Door", &WinRoutime::Door)
        .Field("camPos", &WinRoutime::camPos)
        .Field("zombie", &WinRoutime::zombie)
        .Field("car", &WinRoutime::car)
        .Field("spawnPoint", &WinRoutime::spawnPoint)
        .Field("ZMBspawnPoint", &WinRoutime::ZMBspawnPoint)
        .Field("zmbEndPoint", &WinRoutime::zmbEndPoint)
        .Field("force", &WinRoutime::force)
        .Field("win", &WinRoutime::win)
        .Field("player", &WinRoutime::player);
}

void WinRoutime::OnTriggerEnter(engine::Collider& other) {
    PlayerTruck* entering = other.GetComponentInParent<PlayerTruck>();
    if (!entering || win) return;
    // The spawner has usually stopped the gun already when it placed the zone.
    if (player) player->DisableComponent();
    engine::GameObject& truckObject = entering->GetGameObject();
    truck = &truckObject.GetTransform();
    engine::Destroy(*entering);
    // Its body would carry the truck on past its stop: from here on the tween alone moves it.
    if (auto* body = truckObject.GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    for (const auto& listed : SpawnManager::cars)
        if (listed) listed->SetActive(false);
    truck->SetParent(nullptr, true);
    win = true;
    if (engine::Camera* main = engine::Camera::Main()) main->GetGameObject().SetActive(false);
    cam1->GetGameObject().SetActive(true);
    MoveTruck();
}

void WinRoutime::MoveTruck() {
    engine::Tween::Move(*truck, endTruckPoint->GetPosition(), kTruckRollSeconds)
        .OnComplete([self = engine::Ref<WinRoutime>(this)] {
            if (self) self->CloseDoor();
        });
    StartRoutine(SpawnEnemies());
}

void WinRoutime::CloseDoor() {
    for (const auto& animation : Door)
        if (animation) animation->Play();
}

// Runs beside the truck's roll; nothing here waits for anyone to arrive. Every step is timed from
// the entry, so that the frame each wait rounds up to does not add up along the timeline.
engine::Routine WinRoutime::SpawnEnemies() {
    const double entry = engine::Time::time;
    for (int k = 1; k <= kZombies; ++k) {
        co_await WaitUntil(entry, kZombieInterval * k);
        SpawnZombie();
    }
    co_await WaitUntil(entry, kCarAt);
    SpawnCar();
    co_await WaitUntil(entry, kCameraDropAt);
    cam1->GetComponent<CameraBroke>()->MoveDown();
}

void WinRoutime::SpawnZombie() {
    const engine::Transform& point = *ZMBspawnPoint[engine::Random::Range(0, static_cast<int>(ZMBspawnPoint.size()))];
    engine::GameObject& copy = engine::Instantiate(*zombie);
    engine::Transform& body = copy.GetTransform();
    body.SetPosition(point.GetPosition() - glm::vec3(0.0f, kZombieSink, 0.0f));
    const glm::vec3 goal = Level(*zmbEndPoint, body);
    engine::Tween::LookAt(body, goal, kZombieTurnSeconds);
    engine::Tween::Move(body, goal, kZombieRunSeconds).OnComplete([self = engine::Ref<WinRoutime>(this), runner = engine::Ref<engine::GameObject>(copy)] {
        if (self && runner) self->Attack(*runner);
    });
}

void WinRoutime::SpawnCar() {
    engine::GameObject& copy = engine::Instantiate(*car, &GetTransform());
    engine::Transform& body = copy.GetTransform();
    body.SetPosition(spawnPoint->GetPosition());
    engine::Tween::LookAt(body, Level(*zmbEndPoint, body), kCarTurnSeconds)
        .OnComplete([self = engine::Ref<WinRoutime>(this), rushing = engine::Ref<engine::GameObject>(copy)] {
            if (self && rushing) self->AddForce(*rushing);
        });
}

// One push in the continuous mode, as the car's engine would give it, not a blow.
void WinRoutime::AddForce(engine::GameObject& cr) {
    cr.GetComponent<engine::Rigidbody>()->AddForce(cr.GetTransform().GetForward() * force, engine::ForceMode::Force);
}

void WinRoutime::Attack(engine::GameObject& t) {
    if (auto* runner = t.GetComponent<SetupedZombie>()) runner->SetAttack();
}
