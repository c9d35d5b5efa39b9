#include "game/enemies/SetupedZombie.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kAimSeconds = 0.8f;
constexpr float kFaceCitizenSeconds = 0.2f;
constexpr float kApproachSeconds = 7.0f;
constexpr float kStopShort = 0.25f;  // of the way to the citizen, left uncovered
constexpr float kSpeedGain = 1.0f;   // navigation units per second, each second
constexpr float kPlaybackGain = 0.1f;

}  // namespace

void SetupedZombie::Reflect(engine::Type<SetupedZombie>& type) {
    type.Base<Zombie>()
        .Field("spawnType", &SetupedZombie::spawnType)
        .Field("eatTarget", &SetupedZombie::eatTarget)
        .Field("agent", &SetupedZombie::agent)
        .Field("dist", &SetupedZombie::dist)
        .Field("player", &SetupedZombie::player);
}

void SetupedZombie::Start() {
    ++SpawnManager::spawnedZombies;
    SetRun();
    if (eatTarget)
        Approach();
    else
        Pursue();
}

void SetupedZombie::Pursue() {
    agent = GetComponent<engine::NavAgent>();
    if (!agent) {
        engine::Log::Error("SetupedZombie on '{}': no NavAgent to chase the truck with", GetName());
        return;
    }
    player = engine::FindObjectOfType<PlayerTruck>();
    StartRoutine(SetDest());
}

// The walk is a tween along the parent's x axis, so an agent of the template would only pull the
// zombie back to where the mesh last had it.
void SetupedZombie::Approach() {
    if (auto* navigation = GetComponent<engine::NavAgent>()) navigation->SetEnabled(false);
    engine::Transform& self = GetTransform();
    const engine::Transform& citizen = eatTarget->GetTransform();
    dist = self.GetLocalPosition() - citizen.GetLocalPosition();
    engine::Tween::LookAt(self, citizen.GetPosition(), kFaceCitizenSeconds);
    engine::Tween::LocalMoveX(self, citizen.GetLocalPosition().x + dist.x * kStopShort, kApproachSeconds)
        .OnComplete([zombie = engine::Ref<SetupedZombie>(this)] {
            if (zombie) zombie->Attack();
        });
}

// Once a second: aim at where the truck is now, then run a little faster. The loop sees a death
// at its next pass only, so a zombie shot just after one slides on along its path for a moment.
engine::Routine SetupedZombie::SetDest() {
    for (;;) {
        if (player) {
            const glm::vec3 target = player->GetTransform().GetPosition();
            engine::Tween::LookAt(GetTransform(), target, kAimSeconds);
            agent->SetDestination(target);
        }
        co_await engine::WaitSeconds(1.0f);
        if (!agent) co_return;
        agent->speed += kSpeedGain;
        anim->speed += kPlaybackGain;
        if (_aliveState == AliveState::Dead) {
            agent->SetEnabled(false);
            co_return;
        }
    }
}

void SetupedZombie::Attack() {
    SetAttack();
    if (eatTarget) eatTarget->Dead();
}
