/*
 * Evaluates a LevelCurve at the current level number and writes the result into the boss once, in
 * Awake; without a boss it logs an error and changes nothing.
 */
#include "game/flow/BossHealthRamp.h"

#include "engine/core/Log.h"
#include "game/enemies/BossController.h"
#include "game/flow/LevelManager.h"

void BossHealthRamp::Reflect(engine::Type<BossHealthRamp>& type) {
    type.Field("boss", &BossHealthRamp::boss)
        .Field("first", &BossHealthRamp::first)
        .Field("last", &BossHealthRamp::last)
        .Field("lastLevel", &BossHealthRamp::lastLevel);
}

void BossHealthRamp::Awake() {
    if (!boss) {
        engine::Log::Error("BossHealthRamp on '{}': no boss; the boss keeps its own health", GetName());
        return;
    }
    // With `lastLevel` at its default of 1, the curve gives `last` at every level.
    boss->health = static_cast<float>(LevelCurve{first, last, lastLevel}.At(LevelManager::_numberOfLevel));
}
