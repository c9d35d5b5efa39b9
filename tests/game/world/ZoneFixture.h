#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/ProjectFiles.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/flow/UIInstance.h"
#include "game/player/SniperCameraMove.h"
#include "game/world/HeliDown.h"
#include "game/world/RelativeMotion.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/game/world/RoadFixture.h"

namespace zone_fixture {

// The sniper game's zone mode in a few objects: a row of zone groups under one parent, a scope
// camera (inactive, so that it never fires), the helicopter with its rope, a bare result screen,
// and a spawner filling the groups with the citizens and eaters the game ships.
class ZoneTest : public road_fixture::RoadTest {
protected:
    ZoneTest() {
        engine::RegisterCoreTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterAnimTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        EXPECT_FALSE(engine::ProjectFiles::ReadLayers(*shipped));
        ResultScreen();
        auto& scopeObject = Create("Scope");
        scopeObject.SetActive(false);
        scopeObject.GetTransform().SetPosition({0, 20, 0});
        scope = &scopeObject.AddComponent<SniperCameraMove>();
        auto& heliObject = Create("Heli");
        heliObject.GetTransform().SetPosition({0, 25, 0});
        rope = &heliObject.AddComponent<engine::LineRenderer>();
        heli = &heliObject.AddComponent<HeliDown>();
        heli->nonLoopParticle = templates.Write("Pickup", R"({"name": "Pickup"})");
        groups = &Create("Groups");
    }

    // A zone group `i` at `position`, with view bounds of its own: no two of them alike, in this
    // group or any other, so that a bound copied from the wrong one shows.
    RelativeMotion& Group(int i, glm::vec3 position) {
        auto& object = Create("Group " + std::to_string(i), &groups->GetTransform());
        object.GetTransform().SetPosition(position);
        auto& group = object.AddComponent<RelativeMotion>();
        group.player = &scope->GetTransform();
        group.moveSpeed = 0.0f;
        const float base = 10.0f * static_cast<float>(i);
        group.miNxBounds = base + 1.0f;
        group.maXxBounds = base + 2.0f;
        group.miNyBounds = base + 3.0f;
        group.maXyBounds = base + 4.0f;
        return group;
    }

    // The spawner in zone mode, created once the groups are there.
    SpawnManager& Spawner(int maxZones) {
        auto& object = Create("Zone Spawner");
        object.SetActive(false);
        auto& spawner = object.AddComponent<SpawnManager>();
        spawner.BonusGame = true;
        spawner.par = groups;
        spawner.maxZones = maxZones;
        spawner.cam = scope;
        SetShipped(spawner, "cityzen", engine::Json::array({"citizens/Citizen"}));
        SetShipped(spawner, "_zombie", engine::Json::array({"zombies/eaters/Normal"}));
        SetShipped(spawner, "zombieSpawnPoint", engine::Json::array({-6, 0, -2}));
        SetShipped(spawner, "heli", "/Heli");
        heli->spwn = &spawner;
        object.SetActive(true);
        return spawner;
    }

    RelativeMotion& Shown(int i) const { return *groups->GetTransform().GetChild(i).GetGameObject().GetComponent<RelativeMotion>(); }
    bool IsShown(int i) const { return groups->GetTransform().GetChild(i).GetGameObject().IsActiveSelf(); }
    bool WinStarted() const { return screen->winpanel->IsActiveSelf(); }
    std::string Outcome(const RelativeMotion& group) const {
        return engine::TypeRegistry::Instance().Of(group)->FindField("winText")->save(group, {}).get<std::string>();
    }
    static int ZoneCount(const SpawnManager& spawner) {
        return engine::TypeRegistry::Instance().Of(spawner)->FindField("numOfActiveZone")->save(spawner, {}).get<int>();
    }
    static void KillZombies(const RelativeMotion& group) {
        for (const auto& zombie : group.zombie) zombie->SetDeath();
    }

    // A field written as scene data does, its references by path and its assets from the game's own.
    void SetShipped(engine::Component& component, const std::string& field, const engine::Json& value) {
        engine::LoadContext load;
        load.resolve = [](const std::string& path, const engine::LoadContext::Assign& assign) -> engine::Fault {
            const auto found = engine::ObjectPath::Find(engine::ActiveScene(), path);
            if (found.size() != 1) return "no single object at " + path;
            return assign(*found.front());
        };
        load.asset = [this](const std::type_info& kind, const std::string& name, engine::LoadContext::AssetOut& out) {
            return shipped->LoadAny(kind, name, out);
        };
        EXPECT_EQ(engine::TypeRegistry::Instance().Of(component)->FindField(field)->load(component, value, load), std::nullopt) << field;
    }

    probe::CurrentAssets shipped{std::filesystem::path(HORDE_SOURCE_DIR) / "assets"};
    engine::GameObject* groups;
    SniperCameraMove* scope;
    HeliDown* heli;
    engine::LineRenderer* rope;
    UIInstance* screen;

private:
    // Only what the win routine touches: the panel, its tally and the total.
    void ResultScreen() {
        auto& root = Create("Result Screen");
        root.SetActive(false);
        screen = &root.AddComponent<UIInstance>();
        auto& win = Create("Win", &root.GetTransform());
        win.SetActive(false);
        screen->winpanel = &win;
        screen->resultPanel = &Create("Tally", &win.GetTransform()).AddComponent<engine::RectTransform>();
        auto& total = Create("Total", &win.GetTransform());
        total.SetActive(false);
        screen->resultMoney = &total.AddComponent<engine::Label>();
        root.SetActive(true);
    }
};

}  // namespace zone_fixture
