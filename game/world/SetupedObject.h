#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "game/world/TargetKinds.h"

class LevelLogik;

// Anything the player kills or saves. Its one death path counts the kill for the level's tasks,
// the kill streak and the level statistics, then hides the body a little later.
class SetupedObject : public engine::Behaviour {
public:
    static void Reflect(engine::Type<SetupedObject>& type);

    AliveState _aliveState = AliveState::Alive;
    ObjectType _objectType = ObjectType::Cityzen;
    engine::Ref<engine::GameObject> fireTemplate;  // the burning effect, inactive until set on fire

    void GetLogikComponent();
    void SetOnFire();
    void SaveCityzen();
    // `time`: seconds of game time the body stays visible.
    void DisableObj(float time);

private:
    void CountForTasks();
    engine::Routine DeactivateAfter(float time);

    engine::Ref<LevelLogik> logik;
};
