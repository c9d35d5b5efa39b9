/*
 * Turns the level number into a whole hit budget through a LevelCurve and writes it to the truck
 * once, in Awake; without a truck it logs an error and changes nothing.
 */
#include "game/flow/HitBudgetRamp.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerTruck.h"

void HitBudgetRamp::Reflect(engine::Type<HitBudgetRamp>& type) {
    type.Field("truck", &HitBudgetRamp::truck)
        .Field("first", &HitBudgetRamp::first).Field("last", &HitBudgetRamp::last).Field("lastLevel", &HitBudgetRamp::lastLevel);
}

void HitBudgetRamp::Awake() {
    if (!truck) {
        engine::Log::Error("HitBudgetRamp on '{}': no truck; the truck keeps its own budget", GetName());
        return;
    }
    truck->shootsToKill = BudgetAt(LevelManager::_numberOfLevel);
}

// Rounds to the nearest whole: from 15 down to 10 at level 4, level 2 gives 13.33 and so 13, level
// 3 gives 11.67 and so 12.
int HitBudgetRamp::BudgetAt(int level) const { return static_cast<int>(std::lround(Curve().At(level))); }
