#include "game/world/RelativeMotion.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/HeliDown.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kWatchSeconds = 0.25f;
constexpr float kNextGroupSeconds = 1.0f;     // after the zombies' win
constexpr float kZombiesStaySeconds = 1.0f;  // after the next group is asked for
constexpr float kDriftReach = 8.0f;  // the drift aims this far to the left, so every step is a full one

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 offset = to - from;
    const float length = glm::length(offset);
    return length <= maxStep || length == 0.0f ? to : from + offset / length * maxStep;
}

}  // namespace

void RelativeMotion::Reflect(engine::Type<RelativeMotion>& type) {
    type.Field("SpawnManager", &RelativeMotion::SpawnManager)
        .Field("player", &RelativeMotion::player)
        .Field("zombie", &RelativeMotion::zombie)
        .Field("cityzen", &RelativeMotion::cityzen)
        .Field("moveSpeed", &RelativeMotion::moveSpeed)
        .Field("winText", &RelativeMotion::winText)
        .Field("heli", &RelativeMotion::heli)
        .Field("maXxBounds", &RelativeMotion::maXxBounds)
        .Field("maXyBounds", &RelativeMotion::maXyBounds)
        .Field("miNxBounds", &RelativeMotion::miNxBounds)
        .Field("miNyBounds", &RelativeMotion::miNyBounds)
        .Field("canBrake", &RelativeMotion::canBrake);
}

// A group left without a citizen is one the spawner did not fill: it takes itself away.
void RelativeMotion::Start() {
    if (!cityzen) {
        GetGameObject().SetActive(false);
        return;
    }
    StartRoutine(Watch());
    StartRoutine(Drift());
}

// A dead citizen is checked first: one that dies in the frame of the last zombie's death is the
// zombies' win.
engine::Routine RelativeMotion::Watch() {
    while (cityzen->_aliveState != AliveState::Dead) {
        if (!AnyZombieAlive()) {
            SaveCitizen();
            co_return;
        }
        co_await engine::WaitSeconds(kWatchSeconds);
        if (!cityzen) co_return;
    }
    cityzen->GetTransform().SetParent(nullptr, true);
    for (const auto& z : zombie)
        if (z) z->GetTransform().SetParent(nullptr, true);
    winText = "ZOMBIEWIN";
    canBrake = true;
    co_await engine::WaitSeconds(kNextGroupSeconds);
    if (heli) heli->Next();
    co_await engine::WaitSeconds(kZombiesStaySeconds);
    for (const auto& z : zombie)
        if (z) z->GetGameObject().SetActive(false);
}

bool RelativeMotion::AnyZombieAlive() const {
    return std::ranges::any_of(zombie, [](const engine::Ref<Zombie>& z) { return z && z->_aliveState == AliveState::Alive; });
}

void RelativeMotion::SaveCitizen() {
    for (const auto& z : zombie) {
        if (!z) continue;
        z->GetTransform().SetParent(nullptr, true);
        if (auto* box = z->GetComponentInChildren<engine::BoxCollider>()) box->SetEnabled(false);
    }
    if (cityzen->_aliveState == AliveState::Alive && player) {
        ++SpawnManager::alivedCityzens;
        cityzen->TurnOnDust(*player);
        cityzen->SaveCityzen();
        if (SpawnManager && heli) heli->MoveDown(cityzen->GetTransform());
        winText = "PeopleWin";
    }
    canBrake = true;
}

// Once a frame, a step of moveSpeed physics steps to the group's left, until the outcome is decided.
engine::Routine RelativeMotion::Drift() {
    do {
        co_await engine::WaitFrame();
        engine::Transform& group = GetTransform();
        const glm::vec3 here = group.GetLocalPosition();
        group.SetLocalPosition(MoveTowards(here, here - kDriftReach * group.GetRight(), moveSpeed * engine::Time::fixedDeltaTime));
    } while (!canBrake);
}
