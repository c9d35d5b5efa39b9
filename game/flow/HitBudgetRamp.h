#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "game/flow/LevelCurve.h"

class PlayerTruck;

// The truck's hit budget by level number: `first` at level 1, falling evenly to `last` at level
// `lastLevel` and staying there, so that the first levels forgive a newcomer's misses and later
// ones ask for more. Set on `truck` as the scene is created.
class HitBudgetRamp : public engine::Behaviour {
public:
    static void Reflect(engine::Type<HitBudgetRamp>& type);

    engine::Ref<PlayerTruck> truck;
    int first = 15;
    int last = 15;
    int lastLevel = 1;

    void Awake() override;
    // The budget of `level`.
    int BudgetAt(int level) const;

private:
    LevelCurve Curve() const { return {static_cast<double>(first), static_cast<double>(last), lastLevel}; }
};
