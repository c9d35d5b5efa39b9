/*
 * Waits out the set time, then deactivates its own object.
 */
#include "game/flow/OffTimer.h"

#include "engine/core/GameObject.h"

engine::Routine OffTimer::OffRoutine() {
    co_await engine::WaitSeconds(time);
    GetGameObject().SetActive(false);
}
