#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"
#include "game/enemies/Zombie.h"
#include "game/world/Cityzen.h"

class HeliDown;
class SpawnManager;

// A zone group: a citizen and the zombies closing in on it, under one object that drifts slowly
// sideways. The group watches its members: the citizen dead means the zombies won; every zombie
// dead with the citizen alive means the citizen is saved and handed to the helicopter. Either way
// the group then stops, and the helicopter moves the game on to the next group.
class RelativeMotion : public engine::Behaviour {
public:
    static void Reflect(engine::Type<RelativeMotion>& type);

    engine::Ref<::SpawnManager> SpawnManager;  // the spawner that filled the group; empty when placed by hand
    engine::Ref<engine::Transform> player;     // what a saved citizen turns to face; none records no rescue
    std::vector<engine::Ref<Zombie>> zombie;
    engine::Ref<Cityzen> cityzen;
    float moveSpeed = 1.5f;  // drift per frame, in physics steps
    engine::Ref<HeliDown> heli;  // set by the spawner; without one the next group is never shown
    float maXxBounds = 0.0f;  // the sniper camera's limits while the group is shown
    float maXyBounds = 0.0f;
    float miNxBounds = 0.0f;
    float miNyBounds = 0.0f;

    void Start() override;
    // The citizen has been saved or eaten.
    bool Decided() const { return canBrake; }

private:
    engine::Routine Watch();
    engine::Routine Drift();
    bool AnyZombieAlive() const;
    // Leaves the group's members where they stand when the group drifts on.
    void DetachZombies();
    void SaveCitizen();

    std::string winText;  // "ZOMBIEWIN" or "PeopleWin" once decided
    bool canBrake = false;
};
