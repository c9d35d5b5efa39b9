#include "game/player/Shooting.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimeOwner.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTweens.h"
#include "game/enemies/BodyParts.h"
#include "game/enemies/CollisionController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/TimeClaim.h"

namespace {

constexpr float kRange = 5000.0f;
constexpr float kSlowMotionDistance = 35.0f;  // head shots from farther away play in slow motion
constexpr double kShotPause = 0.1;            // game seconds between two shot attempts after a hit
constexpr double kAfterImpact = 0.9;          // real seconds the slow motion lingers once the bullet is gone
constexpr float kSlowMotionLimit = 5.0f;      // real seconds a slow motion lasts at most
constexpr float kIconFade = 0.1f;
constexpr float kAssistRadius = 80.0f;        // canvas units from the crosshair a head eases the aim in
constexpr float kCameraClearance = 0.3f;      // the bullet camera keeps this far in front of scenery

}  // namespace

void Shooting::Reflect(engine::Type<Shooting>& type) {
    type.Field("countOfBullets", &Shooting::countOfBullets)
        .Field("bullet", &Shooting::bullet)
        .Field("bulletHolder", &Shooting::bulletHolder)
        .Field("bullets", &Shooting::bullets)
        .Field("mask", &Shooting::mask)
        .Field("currentBullet", &Shooting::currentBullet)
        .Field("timeBetweenShoots", &Shooting::timeBetweenShoots)
        .Field("reloadTime", &Shooting::reloadTime)
        .Field("controller", &Shooting::controller)
        .Field("canShoot", &Shooting::canShoot)
        .Field("crossHair", &Shooting::crossHair)
        .Field("maxX", &Shooting::maxX)
        .Field("minX", &Shooting::minX)
        .Field("mouseMoveSpeed", &Shooting::mouseMoveSpeed)
        .Field("dir", &Shooting::dir)
        .Field("setOff", &Shooting::setOff)
        .Field("ZZ", &Shooting::ZZ)
        .Field("bulletsImage", &Shooting::bulletsImage)
        .Field("slowMo", &Shooting::slowMo)
        .Field("slowMoCamera", &Shooting::slowMoCamera)
        .Field("mainCamera", &Shooting::mainCamera)
        .Field("slowDownScale", &Shooting::slowDownScale)
        .Field("slowDownLenght", &Shooting::slowDownLenght)
        .Field("offset", &Shooting::offset)
        .Field("reloadImage", &Shooting::reloadImage)
        .Field("hud", &Shooting::hud)
        .Field("sceneryMask", &Shooting::sceneryMask)
        .Method("DisableComponent", &Shooting::DisableComponent)
        .Method("Reload", &Shooting::Reload);
}

void Shooting::Start() {
    if (const engine::Fault fault = SetupFault()) {
        engine::Log::Error("Shooting on '{}': {}; the gun stays idle", GetName(), *fault);
        return;
    }
    view = mainCamera->GetComponent<engine::Camera>();
    crossCanvas = crossHair->GetGameObject().GetComponentInParent<engine::Canvas>();
    // The start is placed on the portrait design; a canvas wider than it (a landscape window) keeps
    // the crosshair as far from the middle, where the road is.
    const float widening = CanvasScreenSize().x - crossCanvas->referenceResolution.x;
    crossHair->SetLocalPosition(crossHair->GetLocalPosition() + glm::vec3(widening * 0.5f, 0.0f, 0.0f));
    Reload();
    StartRoutine(StartShooting());
    StartRoutine(MoveCross());
}

engine::Fault Shooting::SetupFault() const {
    if (countOfBullets < 1) return "countOfBullets below 1";
    if (!bullet) return "no bullet template";
    if (bulletHolder.empty() || !bulletHolder[0]) return "no bulletHolder";
    if (!controller) return "no controller";
    if (!crossHair || !crossHair->GetGameObject().GetComponentInParent<engine::Canvas>(true)) return "no crossHair on a canvas";
    if (std::ssize(bulletsImage) < countOfBullets || std::ranges::count(bulletsImage, nullptr) > 0)
        return "fewer bulletsImage than countOfBullets";
    if (!mainCamera || !mainCamera->GetComponent<engine::Camera>()) return "no mainCamera with a camera";
    if (!slowMoCamera) return "no slowMoCamera";
    if (!reloadImage) return "no reloadImage";
    return {};
}

void Shooting::DisableComponent() {
    if (slowMo) ShowHud(true);
    crossHair->GetGameObject().SetActive(false);
    // The routines that would hand back normal time stop with the component, and the kill that opens
    // the level's finish is often a far head shot: hand it back here.
    if (timeSlowed) {
        slowMoCamera->SetActive(false);
        mainCamera->SetActive(true);
        SetTimeScale(1.0f);
    }
    engine::Destroy(*this);
}

// The spent magazine's bullets are not taken back: they were fired and live on where they fell.
void Shooting::Reload() {
    currentBullet = 0;
    bullets.assign(static_cast<std::size_t>(countOfBullets), nullptr);
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        engine::GameObject& copy = engine::Instantiate(*bullet, bulletHolder[0].Get());
        bullets[i] = copy.GetComponent<Bullet>();
        copy.SetActive(false);
        engine::TweenColor(*bulletsImage[i], engine::Color::White(), kIconFade);
    }
}

bool Shooting::IsPointerOverUIObject() const { return !engine::RaycastUI(engine::Input::PointerPosition()).empty(); }

engine::Routine Shooting::StartShooting() {
    co_await engine::WaitFrame();
    for (;;) {
        if (!slowMo) {
            if (engine::Input::PointerHeld() && !IsPointerOverUIObject()) {
                setOff = false;
                if (canShoot && TryShot()) co_await engine::WaitSeconds(kShotPause);
            } else {
                setOff = true;
            }
        }
        co_await engine::WaitFrame();
    }
}

bool Shooting::TryShot() {
    const glm::vec3 cross = CrossScreenPosition();
    const float depth = view->WorldToScreenPoint(GetTransform().GetPosition()).z;
    const glm::vec3 aim = view->ScreenToWorldPoint({cross.x, cross.y, depth - ZZ});
    newRay.origin = view->GetTransform().GetPosition();
    newRay.direction = glm::normalize(aim - newRay.origin);
    const auto hit = engine::Physics::Raycast(newRay.origin, newRay.direction, kRange, mask);
    if (!hit) {
        controller->Down();
        return false;
    }
    canShoot = false;
    StartRoutine(InstanceRoutine());
    Bullet& shot = *bullets[static_cast<std::size_t>(currentBullet)];
    shot.GetGameObject().SetActive(true);
    // Started before the launch, so that the bullet is fired under the slowed time scale.
    if (IsFarHeadShot(*hit)) StartRoutine(SlowShootRoutine(shot.GetTransform(), hit->point));
    controller->Shoot();
    shotSound.Play();
    shot.Shoot(hit->point, nullptr);
    return true;
}

// Only a head hit box on the collider itself counts, not one whose controller sits on a parent.
bool Shooting::IsFarHeadShot(const engine::RaycastHit& hit) const {
    const CollisionController* part = hit.collider->GetGameObject().GetComponent<CollisionController>();
    return part && part->bodyParts == BodyParts::Head &&
           glm::distance(GetTransform().GetPosition(), hit.point) > kSlowMotionDistance;
}

engine::Routine Shooting::InstanceRoutine() {
    engine::TweenColor(*bulletsImage[static_cast<std::size_t>(currentBullet)], engine::Color::Black(), kIconFade);
    co_await engine::WaitSeconds(timeBetweenShoots);
    if (++currentBullet >= countOfBullets) {
        controller->Down();
        reloadImage->SetActive(true);
        reloadSound.Play();
        co_await engine::WaitSeconds(reloadTime);
        reloadImage->SetActive(false);
        Reload();
    }
    canShoot = true;
}

// The crosshair moves by the drag, not to the finger, in its canvas's units: those of the motion
// axes, so that a drag moves it the same share of any screen.
engine::Routine Shooting::MoveCross() {
    for (;;) {
        if (setOff) {
            controller->Down();
        } else {
            const float step = mouseMoveSpeed * engine::Time::fixedDeltaTime;
            dir = {engine::Input::GetAxis("Mouse X") * step, engine::Input::GetAxis("Mouse Y") * step, 0.0f};
            glm::vec3 cross = crossHair->GetLocalPosition();
            cross += AssistedStep(cross, dir * mouseMoveSpeed);
            const glm::vec2 screen = CanvasScreenSize();
            cross.x = std::clamp(cross.x, 0.0f, screen.x);
            cross.y = std::clamp(cross.y, 0.0f, screen.y);
            crossHair->SetLocalPosition(cross);
            const glm::vec3 pixels = CrossScreenPosition();
            engine::Transform& gunner = GetTransform();
            gunner.LookAt(view->ScreenToWorldPoint({pixels.x, pixels.y, -ZZ}));
            // Level, and only turned within its bounds.
            gunner.SetLocalEulerAngles({360.0f, std::clamp(gunner.GetLocalEulerAngles().y, minX, maxX), 0.0f});
        }
        co_await engine::WaitFrame();
    }
}

engine::Routine Shooting::SlowShootRoutine(engine::Ref<engine::Transform> t, glm::vec3 point) {
    setOff = true;
    slowMo = true;
    timeSlowed = true;
    slowMoCamera->SetActive(true);
    mainCamera->SetActive(false);
    ShowHud(false);
    SetTimeScale(slowDownScale);
    const glm::vec3 launch = t->GetPosition();
    float elapsed = 0.0f;
    co_await engine::WaitFrame();
    // A bullet destroyed outright leaves nothing to follow; the slow motion ends as if it had landed.
    while (t) {
        // Bullets fly on through hit boxes: the camera stops where this one met its target, on the
        // near side of it, instead of riding on into whatever lies beyond.
        const bool arrived = glm::dot(t->GetPosition() - point, point - launch) >= 0.0f;
        const glm::vec3 followed = arrived ? point : t->GetPosition();
        PlaceSlowMoCamera(followed, offset, point);
        elapsed += engine::Time::unscaledDeltaTime;
        // Debris after a solid hit, put away, or at its aim point: the bullet has landed.
        if (arrived || !t->GetGameObject().IsActiveInHierarchy() || !t->GetGameObject().GetComponent<Bullet>()) {
            PlaceSlowMoCamera(followed, 1.5f * offset, point);
            co_await engine::WaitRealSeconds(kAfterImpact);
            break;
        }
        if (elapsed > kSlowMotionLimit) {
            PlaceSlowMoCamera(followed, 1.5f * offset, point);
            break;
        }
        co_await engine::WaitFrame();
    }
    slowMoCamera->SetActive(false);
    mainCamera->SetActive(true);
    ShowHud(true);
    StartRoutine(SlowUpRoutine());
}

engine::Routine Shooting::SlowUpRoutine() {
    slowMo = false;
    setOff = false;
    co_await engine::WaitFrame();
    for (;;) {
        // A far head shot in the climb starts a new slow motion, which owns the time scale now;
        // climbing on would play it at normal speed while the gun waits it out.
        if (slowMo) co_return;
        const float slowed = engine::TimeOwner::ClaimOf(TimeClaim::BulletCamera).value_or(1.0f);
        const float scale = std::clamp(slowed + engine::Time::unscaledDeltaTime / slowDownLenght, 0.0f, 1.0f);
        SetTimeScale(scale);
        if (scale >= 1.0f) break;
        co_await engine::WaitFrame();
    }
    timeSlowed = false;
}

// Behind the bullet by `away`, pulled in front of any scenery between the two, so that the view
// never looks out of a wall or a lamp post.
void Shooting::PlaceSlowMoCamera(glm::vec3 followed, glm::vec3 away, glm::vec3 lookAt) {
    const float length = glm::length(away);
    if (length > 0.0f) {
        const glm::vec3 back = away / length;
        if (const auto wall = engine::Physics::Raycast(followed, back, length + kCameraClearance, sceneryMask))
            away = back * std::max(wall->distance - kCameraClearance, 0.0f);
    }
    engine::Transform& camera = slowMoCamera->GetTransform();
    camera.SetPosition(followed + away);
    camera.LookAt(lookAt);
}

// The aim and the magazine would only hide the picture the camera is there for.
void Shooting::ShowHud(bool shown) {
    for (const engine::Ref<engine::GameObject>& part : hud)
        if (part)
            for (engine::Graphic* graphic : part->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetEnabled(shown);
}

// The finger's step, eased towards a head near the crosshair unless the player has the assist off;
// in the crosshair's canvas units, as the assist sees the screen in pixels.
glm::vec3 Shooting::AssistedStep(glm::vec3 cross, glm::vec3 step) {
    if (!GameSettings::AimAssist()) return step;
    const float scale = crossCanvas->ScaleFactor(engine::UiLayout::ScreenSize());
    return glm::vec3(aimAssist.Adjust(step * scale, cross * scale, *view, kAssistRadius * scale), 0.0f) / scale;
}

glm::vec3 Shooting::CrossScreenPosition() const {
    return crossHair->GetLocalPosition() * crossCanvas->ScaleFactor(engine::UiLayout::ScreenSize());
}

glm::vec2 Shooting::CanvasScreenSize() const {
    const glm::vec2 pixels = engine::UiLayout::ScreenSize();
    return pixels / crossCanvas->ScaleFactor(pixels);
}

// Normal time is no claim at all: whatever slowed the game beneath the camera comes back.
void Shooting::SetTimeScale(float scale) {
    if (scale < 1.0f) engine::TimeOwner::Claim(TimeClaim::BulletCamera, scale);
    else engine::TimeOwner::Release(TimeClaim::BulletCamera);
}
