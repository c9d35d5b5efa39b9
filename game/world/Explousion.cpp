/*
 * Enabling the object starts one routine that shakes the main camera, plays the sound and the
 * haptic, and passes each collider found in the sphere to Hurt. After kBlastSeconds it switches
 * the object off, which readies it for the next OnEnable.
 */
#include "game/world/Explousion.h"

#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/WaterDropsEffect.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/enemies/CollisionController.h"
#include "game/world/CarCollision.h"
#include "game/world/Cityzen.h"

namespace {

constexpr float kViewShakeSeconds = 1.0f;
constexpr float kViewShakeStrength = 3.0f;  // degrees
constexpr engine::ShakeOptions kShake{.vibrato = 10.0f, .randomness = 90.0f, .snapping = false, .fadeOut = true};
constexpr glm::vec2 kSplashPoint{0.5f, 0.5f};  // of the screen
constexpr float kSplashSeconds = 0.5f;
constexpr float kSplashSize = 1.5f;
constexpr float kSplashSizeToWidth = 0.1f;  // a splash of size 1 spans a tenth of the screen's width
constexpr float kCitizenShare = 0.02f;
constexpr float kCarWreckDelay = 0.5f;
constexpr float kBlastSeconds = 2.0f;

}  // namespace

void Explousion::Reflect(engine::Type<Explousion>& type) {
    type.Field("radius", &Explousion::radius).Field("mask", &Explousion::mask).Field("force", &Explousion::force);
}

void Explousion::OnEnable() { StartRoutine(Exploud()); }

engine::Routine Explousion::Exploud() {
    ShakeView();
    boom.Play();
    engine::Haptics::Current().Play(engine::HapticType::Warning, true);
    for (engine::Collider* caught : engine::Physics::OverlapSphere(GetTransform().GetPosition(), radius, mask)) Hurt(*caught);
    co_await engine::WaitSeconds(kBlastSeconds);
    GetGameObject().SetActive(false);
}

void Explousion::ShakeView() const {
    engine::Camera* main = engine::Camera::Main();
    if (!main) return;
    engine::Transform& view = main->GetTransform();
    // A tween still running on the camera would work on the same transform as the shake, so it is
    // ended first.
    engine::Tween::Kill(view);
    engine::Tween::ShakeRotation(view, kViewShakeSeconds, kViewShakeStrength, kShake);
    // The effect is added by the first blast that finds none and reused by later ones.
    engine::WaterDropsEffect* lens = main->GetComponent<engine::WaterDropsEffect>();
    if (!lens) lens = &main->GetGameObject().AddComponent<engine::WaterDropsEffect>();
    const glm::vec2 screen{static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    // On a 1920 by 1080 screen the drop lands at (960, 540) with a size of 1.5 * 0.1 * 1920 = 288.
    lens->AddDrop(kSplashPoint * screen, kSplashSeconds, kSplashSize * kSplashSizeToWidth * screen.x);
}

// A target with several colliders in range is hurt once per collider: a zombie loses every part
// caught, and a car is asked for its wreck each time (it happens once).
void Explousion::Hurt(engine::Collider& caught) const {
    // The first match decides, so one collider leads to one kind of harm. Hit boxes and citizens
    // are looked for on the collider's own object, while a car is also found from a part below it.
    engine::GameObject& object = caught.GetGameObject();
    if (auto* hitBox = object.GetComponent<CollisionController>())
        hitBox->Damage(object);
    else if (auto* citizen = object.GetComponent<Cityzen>())
        citizen->EnableRagdoll(GetTransform().GetPosition(), force * kCitizenShare);
    else if (auto* car = object.GetComponentInParent<CarCollision>())
        car->Destroy(kCarWreckDelay);
}
