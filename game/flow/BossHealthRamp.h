#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "game/flow/LevelCurve.h"

class BossController;

// The boss's health by level number: `first` at level 1, growing evenly to `last` at level
// `lastLevel`: a longer fight is more of the boss's throws for the truck to take. Set on `boss` as
// the scene is created, after the level manager has read the level and before the boss takes its
// starting health: its object lies between the two in the scene.
class BossHealthRamp : public engine::Behaviour {
public:
    static void Reflect(engine::Type<BossHealthRamp>& type);

    engine::Ref<BossController> boss;
    float first = 250.0f;
    float last = 250.0f;
    int lastLevel = 1;

    void Awake() override;
};
