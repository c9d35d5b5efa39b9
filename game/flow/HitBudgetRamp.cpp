#include "game/flow/HitBudgetRamp.h"

#include <cmath>

#include "game/flow/LevelManager.h"
#include "game/player/PlayerTruck.h"

void HitBudgetRamp::Reflect(engine::Type<HitBudgetRamp>& type) {
    type.Field("truck", &HitBudgetRamp::truck)
        .Field("first", &HitBudgetRamp::first).Field("last", &HitBudgetRamp::last).Field("lastLevel", &HitBudgetRamp::lastLevel);
}

void HitBudgetRamp::Awake() {
    truck->shootsToKill = BudgetAt(LevelManager::_numberOfLevel);
}

int HitBudgetRamp::BudgetAt(int level) const { return static_cast<int>(std::lround(Curve().At(level))); }
