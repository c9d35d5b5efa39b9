/*
 * Ties each enumerator of the three target enums to its name in the engine's enum codec: kind,
 * life state and side.
 */
#include "game/world/TargetKinds.h"

#include "engine/reflect/Codec.h"

void RegisterTargetKinds() {
    engine::RegisterEnum<ObjectType>(
        {{"Cityzen", ObjectType::Cityzen}, {"Zombie", ObjectType::Zombie}, {"Marodeur", ObjectType::Marodeur}, {"Car", ObjectType::Car}});
    engine::RegisterEnum<AliveState>({{"Alive", AliveState::Alive}, {"Dead", AliveState::Dead}});
    engine::RegisterEnum<SpawnType>({{"Right", SpawnType::Right}, {"Left", SpawnType::Left}});
}
