#include "game/enemies/BotShooting.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "game/enemies/Bullet.h"
#include "game/world/CarCollision.h"

namespace {

constexpr float kFirstShotDelay = 2.0f;
constexpr float kShotInterval = 0.5f;
constexpr float kAimDistance = 50.0f;

}  // namespace

void BotShooting::Reflect(engine::Type<BotShooting>& type) {
    type.Field("shootPoint", &BotShooting::shootPoint)
        .Field("bullet", &BotShooting::bullet)
        .Field("bul", &BotShooting::bul)
        .Field("car", &BotShooting::car);
}

void BotShooting::Start() { StartRoutine(Shooting()); }

// The car is looked at after each shot, so a bot whose car dies before its first shot still fires once.
engine::Routine BotShooting::Shooting() {
    co_await engine::WaitSeconds(kFirstShotDelay);
    do {
        co_await engine::WaitSeconds(kShotInterval);
        Fire();
    } while (car->_aliveState != AliveState::Dead);
}

void BotShooting::Fire() {
    engine::Transform& muzzle = *shootPoint;
    bul = engine::Instantiate(*bullet, &muzzle).GetComponent<Bullet>();
    bul->Shoot(muzzle.GetPosition() + muzzle.GetForward() * kAimDistance, nullptr);
}
