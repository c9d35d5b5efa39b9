/*
 * Puts static counters, lists and pointers of other game classes back to their starting values in
 * two tiers: the launch reset runs the level reset, then clears what scene changes leave alone.
 */
#include "game/GameStatics.h"

#include "game/flow/LevelManager.h"
#include "game/flow/MultikillCounter.h"
#include "game/flow/ShopOpener.h"
#include "game/flow/UIInstance.h"
#include "game/player/Crosshair.h"
#include "game/world/Obstacle.h"
#include "game/world/ParticleHolder.h"
#include "game/world/SpawnManager.h"

void GameStatics::ResetLevel() {
    SpawnManager::spawnedCityzens = SpawnManager::alivedCityzens = 0;
    SpawnManager::spawnedZombies = SpawnManager::killedZombies = 0;
    SpawnManager::spawndeCars = SpawnManager::killedCars = 0;
    SpawnManager::spawnedMarodeurs = SpawnManager::killedMarodeurs = 0;
    SpawnManager::cars.clear();
    MultikillCounter::countOfKill = 0;
    Obstacle::shaking = false;
    Crosshair::_isMousePressed = false;
    // AutoplayBot::WatchLevel compares this pointer with the last one it saw; null means no level
    // is playing.
    UIInstance::instance = nullptr;
    ParticleHolder::_holder = nullptr;
}

void GameStatics::ResetLaunch() {
    ResetLevel();
    // Both restart at 1, not 0.
    LevelManager::_numberOfLevel = LevelManager::_passedLevel = 1;
    LevelManager::countTimesPlayed = 0;
    ShopOpener::openOnArrival = false;
}
