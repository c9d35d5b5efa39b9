/*
 * Decides by one comparison in Awake, so the level number must have been read before then.
 */
#include "game/flow/LevelGate.h"

#include "engine/core/GameObject.h"
#include "game/flow/LevelManager.h"

void LevelGate::Awake() {
    if (LevelManager::_numberOfLevel < fromLevel) GetGameObject().SetActive(false);
}
