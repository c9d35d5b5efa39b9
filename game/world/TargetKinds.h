#pragma once

#include <cstdint>

// What a target is; the numbering is fixed because level tasks draw kinds as the numbers 0-3.
enum class ObjectType : std::int32_t { Cityzen = 0, Zombie = 1, Marodeur = 2, Car = 3 };
inline constexpr int kObjectTypeCount = 4;

enum class AliveState : std::int32_t { Alive = 0, Dead = 1 };

// The side a zombie was spawned on; a label only.
enum class SpawnType : std::int32_t { Right = 0, Left = 1 };

void RegisterTargetKinds();
