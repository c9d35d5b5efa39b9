#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "game/enemies/MaroderState.h"
#include "game/enemies/Zombie.h"

class PlayerTruck;
class RagdollHelper;

// A marauder: a zombie that throws burning bottles at the truck whenever it was close enough at
// the last decision, and that dies with its car by giving way to its ragdolls.
class MaroderController : public Zombie {
public:
    static void Reflect(engine::Type<MaroderController>& type);

    MaroderState state = MaroderState::left;
    float throwDelay = 2.0f;  // seconds between throw decisions
    engine::Ref<engine::GameObject> rightMolotov;
    engine::Ref<engine::GameObject> leftMolotov;
    std::vector<engine::Ref<RagdollHelper>> ragdolls;

    void OnEnable() override;
    void Kill();

private:
    void HoldBottle();
    engine::Routine ThrowRoutine();

    engine::Ref<PlayerTruck> player;
};
