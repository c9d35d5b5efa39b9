#include "game/world/SpawnZone.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/world/SpawnManager.h"

namespace {

// A zombie zone leaves one spawn point in three empty.
constexpr int kZombieOdds = 3;

}  // namespace

void SpawnZone::Reflect(engine::Type<SpawnZone>& type) {
    engine::RegisterEnum<spawnType>({{"car", spawnType::car}, {"zomb", spawnType::zomb}});
    type.Field("type", &SpawnZone::type)
        .Field("rightCars", &SpawnZone::rightCars)
        .Field("leftCars", &SpawnZone::leftCars)
        .Field("rightCarSpawnPoint", &SpawnZone::rightCarSpawnPoint)
        .Field("leftCarSpawnPoint", &SpawnZone::leftCarSpawnPoint)
        .Field("zombies", &SpawnZone::zombies)
        .Field("zmbSpawnPoints", &SpawnZone::zmbSpawnPoints)
        .Field("spawned", &SpawnZone::spawned)
        .Method("Spawn", &SpawnZone::Spawn);
}

void SpawnZone::OnTriggerEnter(engine::Collider&) {
    if (spawned) return;
    spawned = true;
    Spawn();
}

void SpawnZone::Spawn() {
    if (type == spawnType::car) SpawnCars();
    if (type == spawnType::zomb) SpawnZombies();
}

// Never more than two enemy cars on the road: none there brings a pair, one brings a right one.
void SpawnZone::SpawnCars() {
    const std::size_t onRoad = SpawnManager::cars.size();
    if (onRoad >= 2) return;
    SpawnCar(rightCars, rightCarSpawnPoint);
    if (onRoad == 0) SpawnCar(leftCars, leftCarSpawnPoint);
}

void SpawnZone::SpawnCar(const Templates& cars, const engine::Ref<engine::Transform>& point) {
    if (const engine::Template* car = Pick(cars)) engine::Instantiate(*car, point.Get()).GetTransform().SetParent(nullptr, true);
}

void SpawnZone::SpawnZombies() {
    for (const auto& point : zmbSpawnPoints) {
        if (engine::Random::Range(0, kZombieOdds) == 0) continue;
        if (const engine::Template* zombie = Pick(zombies))
            engine::Instantiate(*zombie).GetTransform().SetPosition(point->GetPosition());
    }
}

// Car zones are laid along the road before there are cars to send, so an empty list sends nothing.
const engine::Template* SpawnZone::Pick(const Templates& templates) {
    if (templates.empty()) return nullptr;
    return templates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))].value.get();
}
