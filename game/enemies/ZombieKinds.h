#pragma once

#include <cstdint>

// The kind of a zombie template; only Driver changes behaviour (a driver never throws).
enum class ZombieType : std::int32_t { Normal = 0, FromDirt = 1, Pudge = 2, Acid = 3, OnRod = 4, Driver = 5 };

// What a zombie is doing; a record only.
enum class ZombieDoState : std::int32_t { Running = 0, Atacking = 1, Throwing = 2 };
