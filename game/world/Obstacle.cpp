#include "game/world/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Bullet.h"

namespace {

constexpr float kShakeSeconds = 0.5f;
constexpr float kPositionStrength = 0.05f;
constexpr glm::vec3 kRotationStrength{10.0f, 0.0f, 10.0f};  // degrees: it rocks, it does not spin

std::int32_t VibratoOf(BounceType type) {
    switch (type) {
        case BounceType::Large: return 50;
        case BounceType::Medium: return 20;
        default: return 10;
    }
}

}  // namespace

void Obstacle::Reflect(engine::Type<Obstacle>& type) {
    type.Field("bType", &Obstacle::bType).Field("shakeAmount", &Obstacle::shakeAmount).Static("shaking", &shaking);
}

void Obstacle::Start() { shakeAmount = VibratoOf(bType); }

void Obstacle::OnCollisionEnter(engine::Collision& collision) {
    const engine::GameObject& other = *collision.gameObject;
    if (other.CompareTag("Truck") || other.GetComponent<Bullet>()) Shake(GetTransform());
}

// A shake cut short (the obstacle switched off, or its scene unloaded) never completes, so it
// hands the game's one shake back here instead.
void Obstacle::OnDisable() {
    if (!ownsShake) return;
    engine::Tween::Kill(GetTransform());
    ownsShake = shaking = false;
}

void Obstacle::Shake(engine::Transform& obj) {
    if (shaking) return;
    shaking = ownsShake = true;
    const auto vibrato = static_cast<float>(shakeAmount);
    engine::Tween::ShakePosition(obj, kShakeSeconds, kPositionStrength, {.vibrato = vibrato, .randomness = 90.0f});
    engine::Tween::ShakeRotation(obj, kShakeSeconds, kRotationStrength, {.vibrato = vibrato, .randomness = 90.0f})
        .OnComplete([self = engine::Ref<Obstacle>(this)] {
            shaking = false;
            if (self) self->ownsShake = false;
        });
}
