#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/nav/NavAgent.h"
#include "engine/reflect/Type.h"
#include "game/enemies/Zombie.h"
#include "game/player/PlayerTruck.h"
#include "game/world/Cityzen.h"

// A zombie placed in the street. Given a citizen, it walks up to it and eats it unless it is shot
// first; given none, it runs after the truck over the navigation mesh, a little faster each second.
class SetupedZombie : public Zombie {
public:
    static void Reflect(engine::Type<SetupedZombie>& type);

    SpawnType spawnType = SpawnType::Right;  // a label only
    engine::Ref<Cityzen> eatTarget;          // set before the first frame, or empty for a pursuer

    void Start() override;

private:
    void Pursue();
    void Approach();
    engine::Routine SetDest();
    void Attack();

    engine::Ref<engine::NavAgent> agent;
    glm::vec3 dist{0.0f};  // from the citizen to the zombie, locally, on the first frame
    engine::Ref<PlayerTruck> player;
};
