#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"

class Shooting;

// Populates the level. Its statics are the level statistics: what took part and what was killed
// or saved, kept across scene loads and reset only when a spawner is created. On the road the
// zones do the populating; the spawner waits for the task board to open the level's finish.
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

    engine::Ref<Shooting> player;               // switched off at the finish
    engine::Ref<engine::GameObject> par;        // parent of the zone groups, hidden at the finish
    bool BonusGame = false;                     // the sniper game's zone mode
    engine::Asset<engine::Template> winzone;    // the end-of-level sequence
    engine::Ref<engine::Transform> winzonePoint;  // where it is placed; rides ahead of the truck until then
    engine::Ref<engine::GameObject> pickupZones;  // switched on at the finish

    void Awake() override;
    void Respawn();
    // Places the finish, stops the player's weapon and ends the spawner; the statistics stay for
    // the result screen.
    void SpawnWinZone();

    // The eight counters; the car list is the spawner's to replace.
    static void ResetStatistics();
};
