/*
 * Plays a click, then claims the game's time at 0.25 or releases that claim.
 */
#include "game/flow/SlowmoToggler.h"

#include "engine/core/TimeOwner.h"
#include "game/flow/TimeClaim.h"

void SlowmoToggler::Slowmo(bool slowmo) {
    click.Play();
    if (slowmo) engine::TimeOwner::Claim(TimeClaim::SlowmoToggle, 0.25f);
    else engine::TimeOwner::Release(TimeClaim::SlowmoToggle);
}
