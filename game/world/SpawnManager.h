#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

// Populates the level. Its statics are the level statistics: what took part and what was killed
// or saved, kept across scene loads and reset only when a spawner is created.
class SpawnManager : public engine::Behaviour {
public:
    static void Reflect(engine::Type<SpawnManager>& type);

    static inline std::int32_t spawnedCityzens = 0;
    static inline std::int32_t alivedCityzens = 0;
    static inline std::int32_t spawnedZombies = 0;
    static inline std::int32_t killedZombies = 0;
    static inline std::int32_t spawndeCars = 0;
    static inline std::int32_t killedCars = 0;
    static inline std::int32_t spawnedMarodeurs = 0;
    static inline std::int32_t killedMarodeurs = 0;
    static inline std::vector<engine::Ref<engine::GameObject>> cars;  // enemy cars on the road

    void Awake() override;

    static void ResetStatistics();
};
