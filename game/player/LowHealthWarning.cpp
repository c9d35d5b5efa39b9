/*
 * Compares the health share with a threshold every frame and acts only when the answer changes, so
 * sound and vibration come once per drop while the glow loops by itself until the share recovers.
 */
#include "game/player/LowHealthWarning.h"

#include "engine/core/GameObject.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/player/TruckHealthBar.h"

namespace {

constexpr float kFaint = 0.3f;   // the glow's alpha between pulses
constexpr float kStrong = 0.85f;  // and at their height: the street must still show through

}  // namespace

void LowHealthWarning::Reflect(engine::Type<LowHealthWarning>& type) {
    type.Field("bar", &LowHealthWarning::bar)
        .Field("vignette", &LowHealthWarning::vignette)
        .Field("below", &LowHealthWarning::below)
        .Field("pulseSeconds", &LowHealthWarning::pulseSeconds)
        .Field("warning", &LowHealthWarning::warning);
}

void LowHealthWarning::Update() {
    // A missing bar reads as not low, which also ends a warning already showing.
    const bool low = bar && bar->Fraction() < below;
    if (low != warning) Warn(low);
}

void LowHealthWarning::Warn(bool on) {
    warning = on;
    if (on) {
        alarm.Play();
        engine::Haptics::Current().Play(engine::HapticType::Warning, true);
    }
    if (!vignette) return;
    // The pulse loops without end, so it has to be killed here when the warning stops.
    engine::Tween::Kill(*vignette);
    vignette->GetGameObject().SetActive(on);
    if (!on) return;
    engine::Color faint = vignette->color;
    faint.a = kFaint;
    // Sets the low end of the swing before the tween starts from it.
    vignette->color = faint;
    engine::Color strong = faint;
    strong.a = kStrong;
    engine::TweenColor(*vignette, strong, pulseSeconds).SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
}
