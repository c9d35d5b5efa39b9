/*
 * Plays a click and sets the global time scale.
 */
#include "game/flow/SlowmoToggler.h"

#include "engine/core/Time.h"

void SlowmoToggler::Slowmo(bool slowmo) {
    click.Play();
    engine::Time::timeScale = slowmo ? 0.25f : 1.0f;
}
