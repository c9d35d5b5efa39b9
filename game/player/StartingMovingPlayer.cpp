/*
 * Pauses the path once on a timer: two seconds after Start it halts, two seconds later it resumes,
 * and the routine ends.
 */
#include "game/player/StartingMovingPlayer.h"

namespace {

constexpr float kBeforeHalt = 2.0f;
constexpr float kHalt = 2.0f;

}  // namespace

void StartingMovingPlayer::Reflect(engine::Type<StartingMovingPlayer>& type) {
    type.Field("path", &StartingMovingPlayer::path);
}

void StartingMovingPlayer::Start() { StartRoutine(Halt()); }

engine::Routine StartingMovingPlayer::Halt() {
    co_await engine::WaitSeconds(kBeforeHalt);
    if (path) path->Pause();
    co_await engine::WaitSeconds(kHalt);
    // Tested again, since the wait separates the two uses.
    if (path) path->Resume();
}
