/*
 * Fills zone groups with a citizen and zombies drawn at random, shows them one after another and
 * places the level's finish. Awake runs Respawn, which checks the settings, gathers the groups
 * under par, fills the first maxZones through Spawn and calls NextZone. NextZone switches on the
 * group at numOfActiveZone, or starts the win once that count has reached maxZones. SpawnObject
 * and SpawnZomb hand their results to Spawn through victim and zomb, which hold one group's
 * members at a time.
 */
#include "game/world/SpawnManager.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/enemies/SetupedZombie.h"
#include "game/flow/UIInstance.h"
#include "game/player/Shooting.h"
#include "game/player/SniperCameraMove.h"
#include "game/world/Cityzen.h"
#include "game/world/HeliDown.h"
#include "game/world/RelativeMotion.h"

namespace {

constexpr float kFirstTurnSeconds = 0.2f;
constexpr float kCitizenYaw = -90.0f;  // a group's citizen faces along its -x, where the zombies come from

}  // namespace

void SpawnManager::Reflect(engine::Type<SpawnManager>& type) {
    type.Static("spawnedCityzens", &spawnedCityzens)
        .Static("alivedCityzens", &alivedCityzens)
        .Static("spawnedZombies", &spawnedZombies)
        .Static("killedZombies", &killedZombies)
        .Static("spawndeCars", &spawndeCars)
        .Static("killedCars", &killedCars)
        .Static("spawnedMarodeurs", &spawnedMarodeurs)
        .Static("killedMarodeurs", &killedMarodeurs)
        .Static("cars", &cars)
        .Field("player", &SpawnManager::player)
        .Field("relativeObject", &SpawnManager::relativeObject)
        .Field("cityzen", &SpawnManager::cityzen)
        .Field("cityzenSpawnPoint", &SpawnManager::cityzenSpawnPoint)
        .Field("_zombie", &SpawnManager::_zombie)
        .Field("zombieSpawnPoint", &SpawnManager::zombieSpawnPoint)
        .Field("par", &SpawnManager::par)
        .Field("BonusGame", &SpawnManager::BonusGame)
        .Field("maxZones", &SpawnManager::maxZones)
        .Field("numOfActiveZone", &SpawnManager::numOfActiveZone)
        .Field("maxZombies", &SpawnManager::maxZombies)
        .Field("zomb", &SpawnManager::zomb)
        .Field("victim", &SpawnManager::victim)
        .Field("heli", &SpawnManager::heli)
        .Field("cam", &SpawnManager::cam)
        .Field("winzone", &SpawnManager::winzone)
        .Field("winzonePoint", &SpawnManager::winzonePoint)
        .Field("pickupZones", &SpawnManager::pickupZones)
        .Method("Respawn", &SpawnManager::Respawn)
        .Method("SpawnWinZone", &SpawnManager::SpawnWinZone)
        .Method("NextZone", &SpawnManager::NextZone);
}

// The counters start afresh with the scene (GameStatics).
void SpawnManager::Awake() { Respawn(); }

// The road needs nothing beyond an empty car list; zone mode fills every group it will play and
// shows the first.
void SpawnManager::Respawn() {
    // The list is static and outlives a scene load; stale entries would still count in
    // SpawnZone::SpawnCars, which sends no car when it finds two or more.
    cars = {};
    if (!BonusGame) return;
    // Checked before any group is touched, because Spawn draws from both template lists and
    // dereferences the pick.
    if (const engine::Fault fault = ZoneFault()) {
        engine::Log::Error("SpawnManager on '{}': {}; no zone group is played", GetName(), *fault);
        return;
    }
    relativeObject.clear();
    for (RelativeMotion* group : par->GetComponentsInChildren<RelativeMotion>()) relativeObject.emplace_back(group);
    // Spawn and NextZone index relativeObject up to maxZones - 1, so a setting of 5 with 3 groups
    // is cut to 3. Groups beyond maxZones are not filled, and one without a citizen switches
    // itself off in its Start.
    if (std::ssize(relativeObject) < maxZones) {
        engine::Log::Error("SpawnManager on '{}': maxZones is {} but only {} zone groups are under par; {} are played",
                           GetName(), maxZones, relativeObject.size(), relativeObject.size());
        maxZones = static_cast<int>(relativeObject.size());
    }
    for (int i = 0; i < maxZones; ++i) Spawn(i);
    NextZone(kFirstTurnSeconds);
}

engine::Fault SpawnManager::ZoneFault() const {
    if (!par) return "no par holding the zone groups";
    if (maxZones > 0 && cityzen.empty()) return "no cityzen templates";
    if (maxZones > 0 && _zombie.empty()) return "no _zombie templates";
    const auto empty = [](const engine::Asset<engine::Template>& asset) { return !asset; };
    if (std::ranges::any_of(cityzen, empty) || std::ranges::any_of(_zombie, empty)) return "an empty template in cityzen or _zombie";
    return {};
}

void SpawnManager::Spawn(int i) {
    RelativeMotion& group = *relativeObject[static_cast<std::size_t>(i)];
    group.heli = heli;
    group.SpawnManager = this;
    SpawnObject(cityzen, i);
    SpawnZomb(_zombie, i);
    // The group keeps its own list, since the next SpawnZomb call overwrites zomb. Null entries
    // are skipped by the group's checks.
    group.zombie.assign(zomb.begin(), zomb.end());
    for (const auto& zombie : zomb)
        if (zombie) zombie->eatTarget = victim;
    group.cityzen = victim;
    if (victim) {
        victim->GetTransform().SetLocalPosition(cityzenSpawnPoint);
        victim->GetTransform().SetLocalEulerAngles({0.0f, kCitizenYaw, 0.0f});
    }
    // With zombieSpawnPoint at z 4, three zombies stand at 5, 6 and 7 in the group's frame; a null
    // entry leaves its place empty.
    for (std::size_t j = 0; j < zomb.size(); ++j)
        if (zomb[j]) zomb[j]->GetTransform().SetLocalPosition(zombieSpawnPoint + glm::vec3(0.0f, 0.0f, static_cast<float>(j + 1)));
    // Hidden, so that the members' first frames (the eaters' walk, the citizen's count, the
    // group's watch) wait for the group to be shown.
    group.GetGameObject().SetActive(false);
}

// Range leaves out its upper bound, so 3 templates give k as 0, 1 or 2. The copy becomes a child
// of the group, so it drifts and is hidden with it.
void SpawnManager::SpawnObject(const std::vector<engine::Asset<engine::Template>>& obj, int i) {
    const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(obj.size())));
    engine::GameObject& copy = engine::Instantiate(*obj[k], &relativeObject[static_cast<std::size_t>(i)]->GetTransform());
    victim = copy.GetComponent<Cityzen>();
    if (!victim) engine::Log::Error("SpawnManager on '{}': cityzen template {} has no Cityzen", GetName(), k);
}

// The template is drawn once, so a group's zombies are all of one kind; their number, 1 to 3, is
// drawn for each group and overwrites maxZombies.
void SpawnManager::SpawnZomb(const std::vector<engine::Asset<engine::Template>>& obj, int i) {
    const auto a = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(obj.size())));
    maxZombies = engine::Random::Range(1, 4);
    zomb.assign(static_cast<std::size_t>(maxZombies), nullptr);
    for (auto& zombie : zomb) {
        engine::GameObject& copy = engine::Instantiate(*obj[a], &relativeObject[static_cast<std::size_t>(i)]->GetTransform());
        zombie = copy.GetComponent<SetupedZombie>();
        if (!zombie) engine::Log::Error("SpawnManager on '{}': _zombie template {} has no SetupedZombie", GetName(), a);
    }
}

void SpawnManager::NextZone(float time) {
    // The count of groups shown is also the index of the next: with maxZones 3, calls at 0, 1 and
    // 2 show a group and the call at 3 starts the win.
    if (numOfActiveZone >= maxZones) {
        StartWin();
        return;
    }
    RelativeMotion* group = relativeObject[static_cast<std::size_t>(numOfActiveZone)].Get();
    if (!group) {
        engine::Log::Error("SpawnManager on '{}': zone group {} is gone", GetName(), numOfActiveZone);
        return;
    }
    SetupCamParams(*group, time);
}

// The count is raised after a group is shown, so a count of 2 means index 1. Null also when that
// group no longer exists.
RelativeMotion* SpawnManager::ShownZone() const {
    return numOfActiveZone > 0 ? relativeObject[static_cast<std::size_t>(numOfActiveZone - 1)].Get() : nullptr;
}

// Only NextZone calls it, past the check for the last group.
void SpawnManager::SetupCamParams(RelativeMotion& rel, float time) {
    rel.GetGameObject().SetActive(true);
    // Without a camera the group is still shown and counted. The new limits apply at once, while
    // the turn takes `time` seconds.
    if (cam) {
        engine::Tween::LookAt(cam->GetTransform(), rel.GetTransform().GetPosition(), time);
        cam->maxX = rel.maXxBounds;
        cam->minX = rel.miNxBounds;
        cam->maxY = rel.maXyBounds;
        cam->minY = rel.miNyBounds;
    }
    ++numOfActiveZone;
}

void SpawnManager::StartWin() {
    if (UIInstance* screen = UIInstance::instance.Get())
        screen->StartRoutine(screen->WinRoutine());
    else
        engine::Log::Error("SpawnManager on '{}': the zone groups are over but the scene has no UIInstance", GetName());
}

void SpawnManager::SpawnWinZone() {
    if (pickupZones) pickupZones->SetActive(true);
    // The sequence is placed as a child of the point, so unparenting the point afterwards takes
    // both out of the moving hierarchy.
    if (winzone && winzonePoint) {
        engine::Instantiate(*winzone, winzonePoint.Get());
        winzonePoint->SetParent(nullptr, true);
    }
    if (par) par->SetActive(false);
    if (player) player->DisableComponent();
    // Comes last, because the steps above still read the spawner's own references.
    engine::Destroy(GetGameObject());
}
