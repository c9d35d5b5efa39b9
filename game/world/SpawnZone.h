#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"

// A trigger volume on the road that, the first time anything enters it, tops the road up with
// enemy cars or drops zombies that chase the truck. Spent zones stay where they are.
class SpawnZone : public engine::Behaviour {
public:
    enum class spawnType : std::int32_t { car = 0, zomb = 1 };
    using Templates = std::vector<engine::Asset<engine::Template>>;

    static void Reflect(engine::Type<SpawnZone>& type);

    spawnType type = spawnType::car;
    Templates rightCars;
    Templates leftCars;
    engine::Ref<engine::Transform> rightCarSpawnPoint;
    engine::Ref<engine::Transform> leftCarSpawnPoint;
    Templates zombies;
    std::vector<engine::Ref<engine::Transform>> zmbSpawnPoints;

    void OnTriggerEnter(engine::Collider& other) override;
    void Spawn();

private:
    void SpawnCars();
    void SpawnZombies();
    // A copy of one of `cars` at `point`, left on the road by itself.
    static void SpawnCar(const Templates& cars, const engine::Ref<engine::Transform>& point);
    // One of `templates` at random; null when there are none to draw from.
    static const engine::Template* Pick(const Templates& templates);

    bool spawned = false;
};
