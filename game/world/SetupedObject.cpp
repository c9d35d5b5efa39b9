#include "game/world/SetupedObject.h"

#include "engine/core/Engine.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/MultikillCounter.h"
#include "game/world/SpawnManager.h"

void SetupedObject::Reflect(engine::Type<SetupedObject>& type) {
    type.Field("_aliveState", &SetupedObject::_aliveState)
        .Field("_objectType", &SetupedObject::_objectType)
        .Field("fireTemplate", &SetupedObject::fireTemplate)
        .Field("logik", &SetupedObject::logik)
        .Method("GetLogikComponent", &SetupedObject::GetLogikComponent)
        .Method("SetOnFire", &SetupedObject::SetOnFire)
        .Method("SaveCityzen", &SetupedObject::SaveCityzen)
        .Method("DisableObj", &SetupedObject::DisableObj);
}

void SetupedObject::GetLogikComponent() { logik = engine::FindObjectOfType<LevelLogik>(); }

void SetupedObject::SetOnFire() {
    fireTemplate->SetActive(true);
    _aliveState = AliveState::Dead;
}

void SetupedObject::SaveCityzen() { CountForTasks(); }

void SetupedObject::DisableObj(float time) {
    if (_objectType != ObjectType::Cityzen) {
        // The streak and the tasks count every call; the statistics only the one that kills.
        ++MultikillCounter::countOfKill;
        CountForTasks();
        if (_aliveState != AliveState::Dead) {
            if (_objectType == ObjectType::Marodeur) ++SpawnManager::killedMarodeurs;
            if (_objectType == ObjectType::Zombie) ++SpawnManager::killedZombies;
        }
    }
    _aliveState = AliveState::Dead;
    if (GetGameObject().IsActiveInHierarchy()) StartRoutine(DeactivateAfter(time));
}

// A target killed before it was ever switched on (a rider whose car is wrecked with it, say) has
// not looked up the level's logic yet.
void SetupedObject::CountForTasks() {
    if (!logik) GetLogikComponent();
    if (logik) logik->ChangeNeeds(_objectType);
}

engine::Routine SetupedObject::DeactivateAfter(float time) {
    co_await engine::WaitSeconds(time);
    if (GetGameObject().IsActiveInHierarchy()) GetGameObject().SetActive(false);
}
