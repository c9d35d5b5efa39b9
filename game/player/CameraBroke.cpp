#include "game/player/CameraBroke.h"

#include "engine/tween/Tween.h"
#include "game/flow/UIInstance.h"

namespace {

constexpr float kDropSeconds = 1.0f;
constexpr float kTipSeconds = 0.5f;
constexpr float kLyingRoll = 270.0f;  // degrees about the view axis: on its side

}  // namespace

void CameraBroke::Reflect(engine::Type<CameraBroke>& type) {
    type.Field("glass", &CameraBroke::glass)
        .Field("anims", &CameraBroke::anims)
        .Method("MoveDown", &CameraBroke::MoveDown)
        .Method("Broke", &CameraBroke::Broke);
}

void CameraBroke::MoveDown() { StartRoutine(Fall()); }

// The drop is relative, so that it ends at local height 0 from wherever the camera hangs. The
// second half waits out the drop's time rather than its tween: an explosion stops every tween of
// the main camera, and a drop cut short must still open the win screen.
engine::Routine CameraBroke::Fall() {
    if (anims) anims->Stop();
    engine::Transform& camera = GetTransform();
    engine::Tween::LocalMoveY(camera, -camera.GetLocalPosition().y, kDropSeconds).SetRelative().SetEase(engine::Ease::InExpo);
    co_await engine::WaitSeconds(kDropSeconds);
    Broke();
}

// The win screen opens at once, while the camera is still tipping over.
void CameraBroke::Broke() {
    engine::Transform& camera = GetTransform();
    const glm::vec3 euler = camera.GetLocalEulerAngles();
    engine::Tween::LocalRotate(camera, {euler.x, euler.y, kLyingRoll}, kTipSeconds).SetEase(engine::Ease::OutBack);
    glass->SetEnabled(true);
    UIInstance::instance->Win();
}
