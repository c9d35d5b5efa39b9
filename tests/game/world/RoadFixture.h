#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ControllerParser.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/SetupedZombie.h"
#include "game/world/Cityzen.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace road_fixture {

// A stretch of street on the navigation mesh, with the level's tasks set to one of each kind, and
// builders for its citizens and the zombies that pursue the truck or eat a citizen.
class RoadTest : public enemy_fixture::EnemyTest {
protected:
    RoadTest() : navigation(engine.AddSystem<engine::NavigationSystem>()), logik(*engine::FindObjectOfType<LevelLogik>()) {
        logik.tasks = {{ObjectType::Zombie, 2}, {ObjectType::Cityzen, 2}};
        engine::LoadSite site = engine::LoadSite::InMemory();
        citizenContract = engine::ParseController(engine::Json::parse(R"({
            "parameters": [{"name": "Death", "type": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "Plead", "states": [{"name": "Plead"}]}]})"),
                                                  {}, site);
        EXPECT_TRUE(citizenContract) << site.Error();
    }

    // A floor 60 × 60 whose top is at y = 0, for the navigation mesh.
    void Street() {
        auto& floor = Create("Street").AddComponent<engine::NavSurface>();
        floor.GetTransform().SetPosition({0, -0.1f, 0});
        floor.size = {60, 0.2f, 60};
        ASSERT_TRUE(navigation.Build(engine.ActiveScene()));
    }

    // An inactive citizen with its trigger volume, an animated body, dust and a one-body ragdoll,
    // wired by path as a template wires them.
    Cityzen& Citizen(const std::string& name, glm::vec3 position, engine::Transform* parent = nullptr) {
        auto& object = Create(name, parent);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& volume = object.AddComponent<engine::CapsuleCollider>();
        volume.isTrigger = true;
        volume.radius = 0.4f;
        volume.height = 1.8f;
        volume.center = {0, 0.9f, 0};
        auto& body = Create("Body", &object.GetTransform());
        body.AddComponent<engine::Animator>().SetController(citizenContract);
        Create("Dust", &object.GetTransform()).SetActive(false);
        auto& ragdoll = Create("Ragdoll", &object.GetTransform());
        ragdoll.SetActive(false);
        auto& pelvis = Create("Pelvis", &ragdoll.GetTransform());
        pelvis.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
        auto& rb = pelvis.AddComponent<engine::Rigidbody>();
        rb.SetMass(10.0f);
        rb.SetUseGravity(false);
        auto& citizen = object.AddComponent<Cityzen>();
        const std::string path = Path(object);
        Set(citizen, "anim", path + "/Body");
        Set(citizen, "dustVFX", path + "/Dust");
        Set(citizen, "ragdoll", path + "/Ragdoll");
        Set(citizen, "mainObject", path + "/Body");
        return citizen;
    }

    // An inactive zombie with the animation contract, a hit box and a navigation agent.
    SetupedZombie& Eater(const std::string& name, glm::vec3 position, Cityzen* victim, engine::Transform* parent = nullptr) {
        auto& object = Create(name, parent);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::Animator>().SetController(contract);
        object.AddComponent<engine::BoxCollider>().isTrigger = true;
        auto& agent = object.AddComponent<engine::NavAgent>();
        agent.speed = 2.0f;
        agent.acceleration = 100.0f;
        agent.radius = 0.4f;
        auto& zombie = object.AddComponent<SetupedZombie>();
        zombie._objectType = ObjectType::Zombie;
        zombie.eatTarget = victim;
        return zombie;
    }

    int Needs(ObjectType type) const {
        for (const auto& task : logik.tasks)
            if (task._objectType == type) return task._needToKill;
        return 0;
    }

    static std::string Path(const engine::GameObject& object) {
        std::string path;
        for (const engine::Transform* t = &object.GetTransform(); t; t = t->GetParent()) path = "/" + t->GetGameObject().name + path;
        return path;
    }

    engine::NavigationSystem& navigation;
    LevelLogik& logik;
    std::shared_ptr<engine::AnimatorController> citizenContract;
};

}  // namespace road_fixture
