#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"

class Cityzen;
class HeliDown;
class RelativeMotion;
class SetupedZombie;
class Shooting;
class SniperCameraMove;

// Populates the level. Its statics are the level statistics: what took part and what was killed
// or saved, kept across scene loads and reset only when a spawner is created. On the road the
// zones do the populating; the spawner waits for the task board to open the level's finish. In
// zone mode (the sniper game) it fills every zone group under par at the start, hides them, and
// shows them one at a time by turning the scope towards each; the win follows the last.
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
    int maxZones = 5;                           // zone groups played
    engine::Ref<SniperCameraMove> cam;          // turned towards each group
    engine::Asset<engine::Template> winzone;    // the end-of-level sequence
    engine::Ref<engine::Transform> winzonePoint;  // where it is placed; rides ahead of the truck until then
    engine::Ref<engine::GameObject> pickupZones;  // switched on at the finish

    void Awake() override;
    void Respawn();
    // Shows the next zone group with a camera turn of `time` seconds; after the last, the win.
    void NextZone(float time);
    // The zone group shown last, or nothing before the first.
    RelativeMotion* ShownZone() const;
    // Places the finish, stops the player's weapon and ends the spawner; the statistics stay for
    // the result screen.
    void SpawnWinZone();

private:
    // The first zone-mode setting the groups cannot be filled without, or nothing.
    engine::Fault ZoneFault() const;
    void Spawn(int i);
    void SpawnObject(const std::vector<engine::Asset<engine::Template>>& obj, int i);
    void SpawnZomb(const std::vector<engine::Asset<engine::Template>>& obj, int i);
    void SetupCamParams(RelativeMotion& rel, float time);
    void StartWin();

    std::vector<engine::Ref<RelativeMotion>> relativeObject;  // the groups under par, in hierarchy order
    std::vector<engine::Asset<engine::Template>> cityzen;     // citizen templates
    glm::vec3 cityzenSpawnPoint{0.0f};                         // in a group's own frame
    std::vector<engine::Asset<engine::Template>> _zombie;      // eater templates
    glm::vec3 zombieSpawnPoint{0.0f};                          // a group's zombies stand in a row behind it
    int numOfActiveZone = 0;                                   // groups shown so far
    int maxZombies = 3;                                        // of the group being filled
    std::vector<engine::Ref<SetupedZombie>> zomb;
    engine::Ref<Cityzen> victim;
    engine::Ref<HeliDown> heli;
};
