#include "game/flow/FirstRunHint.h"

#include "engine/core/GameObject.h"
#include "engine/services/KeyValueStore.h"
#include "game/world/SpawnManager.h"

namespace {
constexpr const char* kLearnedKey = "AimHintLearned";
}  // namespace

void FirstRunHint::Awake() {
    if (engine::KeyValueStore::Current().GetInt(kLearnedKey, 0) != 0) GetGameObject().SetActive(false);
}

// The level statistics count every kill of the level, whatever made it.
void FirstRunHint::Update() {
    if (SpawnManager::killedZombies + SpawnManager::killedMarodeurs + SpawnManager::killedCars == 0) return;
    engine::KeyValueStore::Current().SetInt(kLearnedKey, 1);
    GetGameObject().SetActive(false);
}
