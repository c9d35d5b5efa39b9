#include "game/world/SpawnManager.h"

void SpawnManager::Reflect(engine::Type<SpawnManager>& type) {
    type.Static("spawnedCityzens", &spawnedCityzens)
        .Static("alivedCityzens", &alivedCityzens)
        .Static("spawnedZombies", &spawnedZombies)
        .Static("killedZombies", &killedZombies)
        .Static("spawndeCars", &spawndeCars)
        .Static("killedCars", &killedCars)
        .Static("spawnedMarodeurs", &spawnedMarodeurs)
        .Static("killedMarodeurs", &killedMarodeurs)
        .Static("cars", &cars);
}

void SpawnManager::Awake() { ResetStatistics(); }

void SpawnManager::ResetStatistics() {
    spawnedCityzens = alivedCityzens = 0;
    spawnedZombies = killedZombies = 0;
    spawndeCars = killedCars = 0;
    spawnedMarodeurs = killedMarodeurs = 0;
    cars = {};
}
