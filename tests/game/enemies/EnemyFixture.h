#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ControllerParser.h"
#include "engine/assets/ObjectPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"
#include "game/enemies/BodyParts.h"
#include "game/enemies/CollisionController.h"
#include "game/enemies/RagdollHelper.h"
#include "game/enemies/Zombie.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MultikillCounter.h"
#include "game/player/PlayerTruck.h"
#include "game/world/ParticleHolder.h"
#include "game/world/SpawnManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TemplateFixture.h"

namespace enemy_fixture {

// A level with tasks, statistics, a blood effect and physics, where enemies are put together in
// code and wired the way scene data wires them: fields by name, references by object path.
class EnemyTest : public testing_support::EngineTest {
protected:
    EnemyTest() {
        RegisterGameTypes();
        engine::OpenLocalServices(folder.path);
        engine.AddSystem<engine::PhysicsSystem>();
        engine.AddSystem<engine::TweenSystem>();
        GameStatics::ResetLaunch();
        Create("logik").AddComponent<LevelLogik>();
        Create("spawner").AddComponent<SpawnManager>();
        auto& effects = Create("effects");
        effects.SetActive(false);
        effects.AddComponent<ParticleHolder>()._bloodEffect = templates.Write("Blood", R"({"name": "Blood"})");
        effects.SetActive(true);
        engine::LoadSite site = engine::LoadSite::InMemory();
        contract = engine::ParseController(engine::Json::parse(R"({
            "parameters": [{"name": "Run", "type": "bool"}, {"name": "Attack", "type": "bool"},
                           {"name": "Climb", "type": "bool"}, {"name": "Hit", "type": "bool"},
                           {"name": "Right", "type": "bool"}, {"name": "ClimbUp", "type": "trigger"},
                           {"name": "Die", "type": "trigger"}, {"name": "Throw", "type": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})"),
                                           {}, site);
        EXPECT_TRUE(contract) << site.Error();
    }

    // An inactive enemy of that kind with the whole animation contract; the test switches it on.
    template <class T>
    T& Enemy(const std::string& name, ObjectType type, glm::vec3 position = {0, 0, 0}) {
        auto& object = Create(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::Animator>().SetController(contract);
        T& enemy = object.AddComponent<T>();
        enemy._objectType = type;
        return enemy;
    }

    // A truck standing still, with its fire and wreck effects and a 2 × 1.5 × 5 body.
    PlayerTruck& Truck(glm::vec3 position) {
        auto& object = Create("Truck");
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = {2, 1.5f, 5};
        object.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        object.AddComponent<engine::MeshRenderer>();
        Create("Fire", &object.GetTransform()).SetActive(false);
        Create("Wreck").SetActive(false);
        auto& truck = object.AddComponent<PlayerTruck>();
        Set(truck, "fireTemplate", "/Truck/Fire");
        Set(truck, "rend", "/Truck");
        Set(truck, "part", "/Wreck");
        object.SetActive(true);
        return truck;
    }

    // Writes a field as scene data does, under its registered name.
    static void Set(engine::Component& component, const std::string& field, const engine::Json& value) {
        const engine::FieldInfo* info = engine::TypeRegistry::Instance().Of(component)->FindField(field);
        ASSERT_NE(info, nullptr) << field;
        engine::LoadContext load;
        load.resolve = [](const std::string& path, const engine::LoadContext::Assign& assign) -> engine::Fault {
            const auto found = engine::ObjectPath::Find(engine::ActiveScene(), path);
            if (found.size() != 1) return "no single object at " + path;
            return assign(*found.front());
        };
        EXPECT_EQ(info->load(component, value, load), std::nullopt) << field;
    }

    // A hit box on `enemy` at `offset`, with its limb ready to fly off. Both are 0.2 units across,
    // clear of the other boxes' limbs, which would count as hits.
    CollisionController& HitBox(Zombie& enemy, const std::string& name, BodyParts part, glm::vec3 offset) {
        engine::Transform& body = enemy.GetTransform();
        auto& box = Create(name, &body);
        box.SetActive(false);  // colliders read their settings when they join the world
        box.GetTransform().SetLocalPosition(offset);
        auto& volume = box.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = glm::vec3(0.2f);
        auto& limb = Create(name + " Limb", &body);
        limb.SetActive(false);
        limb.GetTransform().SetLocalPosition(offset);
        limb.AddComponent<engine::BoxCollider>().size = glm::vec3(0.2f);
        limb.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        limbs[name] = &limb;
        auto& controller = box.AddComponent<CollisionController>();
        const std::string path = "/" + enemy.GetGameObject().name;
        Set(controller, "bodyParts", Name(part));
        Set(controller, "brokenPart", path + "/" + name + " Limb");
        Set(controller, "zombieParent", path);
        box.SetActive(true);
        return controller;
    }
    engine::GameObject& Limb(const std::string& name) { return *limbs.at(name); }

    static std::string Name(BodyParts part) { return engine::Codec<BodyParts>::Save(part, {}).get<std::string>(); }

    // Hips > (Spine > Head, LeftHand > Molotov, RightHand > Molotov), every node turned by `turn`
    // degrees about its own axis, so that the world poses differ from node to node and from a
    // skeleton built with another turn.
    engine::Transform& Skeleton(engine::Transform& parent, float turn) {
        engine::Transform& hips = Node("Hips", parent, {0, 1, 0}, {0, turn, 0});
        engine::Transform& spine = Node("Spine", hips, {0, 0.2f, 0}, {turn, 0, 0});
        Node("Head", spine, {0, 0.3f, 0}, {0, 0, turn});
        Node("Molotov", Node("LeftHand", hips, {-0.3f, 0.1f, 0}, {0, 0, turn}), {0, -0.1f, 0}, {turn, 0, 0});
        Node("Molotov", Node("RightHand", hips, {0.3f, 0.1f, 0}, {0, 0, -turn}), {0, -0.1f, 0}, {turn, 0, 0});
        return hips;
    }

    // An inactive ragdoll under `enemy`, standing straight, for the skeleton under `enemy`'s Hips.
    RagdollHelper& Ragdoll(engine::GameObject& enemy, const std::string& name = "Ragdoll") {
        auto& object = Create(name, &enemy.GetTransform());
        object.SetActive(false);
        Skeleton(object.GetTransform(), 0.0f);
        auto& helper = object.AddComponent<RagdollHelper>();
        const std::string path = "/" + enemy.name + "/" + name;
        Set(helper, "root", "/" + enemy.name + "/Hips");
        Set(helper, "ragdollRoot", path + "/Hips");
        Set(helper, "head", path + "/Hips/Spine/Head");
        Set(helper, "rightMolotov", path + "/Hips/RightHand/Molotov");
        Set(helper, "leftMolotov", path + "/Hips/LeftHand/Molotov");
        return helper;
    }

    // The one object at that path; a test that finds none or several fails there.
    static engine::GameObject& At(const std::string& path) {
        const auto found = engine::ObjectPath::Find(engine::ActiveScene(), path);
        if (found.size() != 1) throw std::runtime_error(std::to_string(found.size()) + " objects at " + path);
        return *found.front();
    }

    static engine::Animator& AnimatorOf(const Zombie& enemy) { return *enemy.GetComponent<engine::Animator>(); }

    int BloodSpilt() {
        int blood = 0;
        for (const engine::Transform* root : engine.ActiveScene().Roots())
            if (root->GetGameObject().name == "Blood") ++blood;
        return blood;
    }

    engine::Transform& Node(const std::string& name, engine::Transform& parent, glm::vec3 position, glm::vec3 euler) {
        engine::Transform& node = Create(name, &parent).GetTransform();
        node.SetLocalPosition(position);
        node.SetLocalEulerAngles(euler);
        return node;
    }

    std::map<std::string, engine::GameObject*> limbs;
    TempDirectory folder;
    testing_support::TemplateFolder templates;
    std::shared_ptr<engine::AnimatorController> contract;
};

}  // namespace enemy_fixture
