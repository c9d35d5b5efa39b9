#include "game/RegisterGameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MultikillCounter.h"
#include "game/world/SetupedCar.h"
#include "game/world/SetupedObject.h"
#include "game/world/SpawnManager.h"
#include "game/world/TargetKinds.h"

void RegisterGameTypes() {
    RegisterTargetKinds();
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<LevelManager>("LevelManager");
    registry.Register<LevelLogik>("LevelLogik");
    registry.Register<MultikillCounter>("MultikillCounter");
    registry.Register<SetupedObject>("SetupedObject");
    registry.Register<SetupedCar>("SetupedCar");
    registry.Register<Cars::Car>("Cars::Car");
    registry.Register<SpawnManager>("SpawnManager");
}
