#include "game/player/SniperCameraMove.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kSightRange = 5000.0f;

// Bounds set the wrong way round hold the angle at the lower one rather than failing.
float Limit(float angle, float lower, float upper) { return std::max(lower, std::min(angle, upper)); }

}  // namespace

void SniperCameraMove::Reflect(engine::Type<SniperCameraMove>& type) {
    type.Field("dir", &SniperCameraMove::dir)
        .Field("mouseMoveSpeed", &SniperCameraMove::mouseMoveSpeed)
        .Field("maxX", &SniperCameraMove::maxX)
        .Field("minX", &SniperCameraMove::minX)
        .Field("maxY", &SniperCameraMove::maxY)
        .Field("minY", &SniperCameraMove::minY)
        .Field("nightVision", &SniperCameraMove::nightVision)
        .Field("_light", &SniperCameraMove::_light)
        .Field("countOfBullets", &SniperCameraMove::countOfBullets)
        .Field("bullet", &SniperCameraMove::bullet)
        .Field("bulletHolder", &SniperCameraMove::bulletHolder)
        .Field("bullets", &SniperCameraMove::bullets)
        .Field("currentBullet", &SniperCameraMove::currentBullet)
        .Field("timeBetweenShoots", &SniperCameraMove::timeBetweenShoots)
        .Field("reloadTime", &SniperCameraMove::reloadTime)
        .Field("sightRest", &SniperCameraMove::sightRest)
        .Field("mask", &SniperCameraMove::mask)
        .Field("canShoot", &SniperCameraMove::canShoot)
        .Method("Reload", &SniperCameraMove::Reload);
}

void SniperCameraMove::Start() {
    if (const engine::Fault fault = SetupFault()) {
        engine::Log::Error("SniperCameraMove on '{}': {}; the rifle stays idle", GetName(), *fault);
        return;
    }
    if (engine::Random::Range(0, 2) == 0) {
        if (_light) _light->SetActive(false);
        if (nightVision) nightVision->SetEnabled(true);
    }
    Reload();
    StartRoutine(MoveSniperRoutine());
    StartRoutine(ShootingRoitune());
}

engine::Fault SniperCameraMove::SetupFault() const {
    if (countOfBullets < 1) return "countOfBullets below 1";
    if (!bullet) return "no bullet template";
    if (bulletHolder.empty() || !bulletHolder[0]) return "no bulletHolder";
    return {};
}

// The spent magazine's bullets are not taken back: they were fired and live on where they fell.
void SniperCameraMove::Reload() {
    currentBullet = 0;
    bullets.assign(static_cast<std::size_t>(countOfBullets), nullptr);
    for (auto& slot : bullets) {
        engine::GameObject& copy = engine::Instantiate(*bullet, bulletHolder[0].Get());
        slot = copy.GetComponent<Bullet>();
        copy.SetActive(false);
    }
}

// Up the drag tilts the view up and right turns it right, by mouseMoveSpeed² × the physics step
// degrees per axis unit; the view never rolls. Read after a step, the axes hold only the motion no
// earlier step has used, so the turn does not depend on how many steps a frame has.
engine::Routine SniperCameraMove::MoveSniperRoutine() {
    for (;;) {
        co_await engine::WaitFixedStep();
        if (!engine::Input::PointerHeld()) continue;
        const float step = mouseMoveSpeed * engine::Time::fixedDeltaTime;
        dir = {engine::Input::GetAxis("Mouse Y") * step, -(engine::Input::GetAxis("Mouse X") * step), 0.0f};
        const glm::vec3 angles = GetTransform().GetEulerAngles() - dir * mouseMoveSpeed;
        GetTransform().SetEulerAngles({Limit(angles.x, minX, maxX), Limit(angles.y, minY, maxY), 0.0f});
    }
}

// No finger is needed: whatever the centre of the view rests on is shot.
engine::Routine SniperCameraMove::ShootingRoitune() {
    for (;;) {
        co_await engine::WaitFrame();
        if (canShoot && TryShot()) co_await engine::WaitSeconds(sightRest);
    }
}

bool SniperCameraMove::TryShot() {
    const engine::Transform& view = GetTransform();
    const auto hit = engine::Physics::Raycast(view.GetPosition(), view.GetForward(), kSightRange, mask);
    if (!hit) return false;
    Bullet* shot = bullets[static_cast<std::size_t>(currentBullet)].Get();
    if (!shot) return false;  // a magazine bullet destroyed from outside
    canShoot = false;
    StartRoutine(InstanceRoutine());
    shot->GetGameObject().SetActive(true);
    shot->Shoot(hit->point, nullptr);
    return true;
}

engine::Routine SniperCameraMove::InstanceRoutine() {
    co_await engine::WaitSeconds(timeBetweenShoots);
    if (++currentBullet >= countOfBullets) {
        co_await engine::WaitSeconds(reloadTime);
        Reload();
    }
    canShoot = true;
}
