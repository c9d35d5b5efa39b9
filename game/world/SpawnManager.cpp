#include "game/world/SpawnManager.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "game/player/Shooting.h"

void SpawnManager::Reflect(engine::Type<SpawnManager>& type) {
    type.Static("spawnedCityzens", &spawnedCityzens)
        .Static("alivedCityzens", &alivedCityzens)
        .Static("spawnedZombies", &spawnedZombies)
        .Static("killedZombies", &killedZombies)
        .Static("spawndeCars", &spawndeCars)
        .Static("killedCars", &killedCars)
        .Static("spawnedMarodeurs", &spawnedMarodeurs)
        .Static("killedMarodeurs", &killedMarodeurs)
        .Static("cars", &cars)
        .Field("player", &SpawnManager::player)
        .Field("par", &SpawnManager::par)
        .Field("BonusGame", &SpawnManager::BonusGame)
        .Field("winzone", &SpawnManager::winzone)
        .Field("winzonePoint", &SpawnManager::winzonePoint)
        .Field("pickupZones", &SpawnManager::pickupZones)
        .Method("Respawn", &SpawnManager::Respawn)
        .Method("SpawnWinZone", &SpawnManager::SpawnWinZone);
}

void SpawnManager::Awake() {
    ResetStatistics();
    Respawn();
}

void SpawnManager::ResetStatistics() {
    spawnedCityzens = alivedCityzens = 0;
    spawnedZombies = killedZombies = 0;
    spawndeCars = killedCars = 0;
    spawnedMarodeurs = killedMarodeurs = 0;
}

// The zone groups of the sniper game are filled here once zone mode is built; the road needs
// nothing beyond an empty car list.
void SpawnManager::Respawn() { cars = {}; }

void SpawnManager::SpawnWinZone() {
    if (pickupZones) pickupZones->SetActive(true);
    if (winzone && winzonePoint) {
        engine::Instantiate(*winzone, winzonePoint.Get());
        winzonePoint->SetParent(nullptr, true);
    }
    if (par) par->SetActive(false);
    if (player) player->DisableComponent();
    engine::Destroy(GetGameObject());
}
