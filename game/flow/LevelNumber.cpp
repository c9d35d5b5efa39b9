/*
 * Sets the text of the Label beside it once, at Start; without a Label nothing happens.
 */
#include "game/flow/LevelNumber.h"

#include "engine/ui/Label.h"
#include "game/flow/LevelManager.h"

void LevelNumber::Reflect(engine::Type<LevelNumber>& type) { type.Field("prefix", &LevelNumber::prefix); }

void LevelNumber::Start() {
    if (auto* label = GetComponent<engine::Label>()) label->text = prefix + std::to_string(LevelManager::_numberOfLevel);
}
