#include "game/flow/BossHealthRamp.h"

#include "game/enemies/BossController.h"
#include "game/flow/LevelManager.h"

void BossHealthRamp::Reflect(engine::Type<BossHealthRamp>& type) {
    type.Field("boss", &BossHealthRamp::boss)
        .Field("first", &BossHealthRamp::first)
        .Field("last", &BossHealthRamp::last)
        .Field("lastLevel", &BossHealthRamp::lastLevel);
}

void BossHealthRamp::Awake() {
    boss->health = static_cast<float>(LevelCurve{first, last, lastLevel}.At(LevelManager::_numberOfLevel));
}
