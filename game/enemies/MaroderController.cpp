#include "game/enemies/MaroderController.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/enemies/RagdollHelper.h"
#include "game/flow/MultikillCounter.h"
#include "game/player/PlayerTruck.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kThrowRange = 15.0f;
constexpr float kRagdollStaysSeconds = 3.0f;

}  // namespace

void MaroderController::Reflect(engine::Type<MaroderController>& type) {
    type.Base<Zombie>()
        .Field("state", &MaroderController::state)
        .Field("throwDelay", &MaroderController::throwDelay)
        .Field("rightMolotov", &MaroderController::rightMolotov)
        .Field("leftMolotov", &MaroderController::leftMolotov)
        .Field("ragdolls", &MaroderController::ragdolls)
        .Field("player", &MaroderController::player)
        .Method("Kill", &MaroderController::Kill);
}

// Counted every time it is enabled; a driver only drives and waits for its car's fate.
void MaroderController::OnEnable() {
    ++SpawnManager::spawnedMarodeurs;
    if (zombieType == ZombieType::Driver) return;
    HoldBottle();
    StartRoutine(ThrowRoutine());
}

void MaroderController::HoldBottle() {
    if (state == MaroderState::right) {
        leftMolotov->SetActive(false);
        SetMeroderState(true);
    }
    if (state == MaroderState::left) {
        rightMolotov->SetActive(false);
        SetMeroderState(false);
    }
}

// The decision uses the distance from before the wait: a truck that was in range still gets the
// bottle after it has driven on. The loop ends with the marauder's object or with the truck.
engine::Routine MaroderController::ThrowRoutine() {
    player = engine::FindObjectOfType<PlayerTruck>();
    while (player) {
        const float distance = glm::distance(GetTransform().GetPosition(), player->GetTransform().GetPosition());
        co_await engine::WaitSeconds(throwDelay);
        if (distance < kThrowRange) Throw();
    }
}

// Each ragdoll released counts towards the streak, and the death path counts once more.
void MaroderController::Kill() {
    for (const engine::Ref<RagdollHelper>& ragdoll : ragdolls) {
        ragdoll->GetTransform().SetParent(nullptr, true);
        ragdoll->GetGameObject().SetActive(true);
        ++MultikillCounter::countOfKill;
    }
    DisableObj(kRagdollStaysSeconds);
}
