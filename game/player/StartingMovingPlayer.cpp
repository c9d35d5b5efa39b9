#include "game/player/StartingMovingPlayer.h"

namespace {

constexpr float kBeforeHalt = 2.0f;
constexpr float kHalt = 2.0f;

}  // namespace

void StartingMovingPlayer::Reflect(engine::Type<StartingMovingPlayer>& type) {
    type.Field("path", &StartingMovingPlayer::path);
}

// Left to physics, a body would drive on through the halt and fight the path for its place.
void StartingMovingPlayer::Start() {
    if (path) carried = path->GetComponent<engine::Rigidbody>();
    if (carried) carried->SetKinematic(true);
    StartRoutine(Halt());
}

engine::Routine StartingMovingPlayer::Halt() {
    co_await engine::WaitSeconds(kBeforeHalt);
    if (path) path->Pause();
    co_await engine::WaitSeconds(kHalt);
    if (path) path->Resume();
    while (path && path->IsPlaying()) co_await engine::WaitFrame();
    if (carried) carried->SetKinematic(false);
}
