#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Runtime.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ProjectFiles.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/enemies/AnimationEvents.h"
#include "game/enemies/Bottle.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/CollisionController.h"
#include "game/enemies/MaroderController.h"
#include "game/enemies/RagdollHelper.h"
#include "game/enemies/SetupedZombie.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/world/ParticleHolder.h"
#include "game/world/SpawnManager.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/game/support/ProjectWorldTest.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using glm::vec3;


// The project's enemy templates in a street of flat ground, with the project's layers and layer
// matrix, the effects that hits spawn, and the level statistics that kills count in.
class EnemyTemplateTest : public testing_support::ProjectWorldTest {
protected:
    EnemyTemplateTest() {
        horde::RegisterAllTypes();
        auto& effects = Create("effects");
        effects.SetActive(false);
        auto& holder = effects.AddComponent<ParticleHolder>();
        holder._bloodEffect = Load("effects/Blood");
        holder._fire = Load("effects/Fire");
        effects.SetActive(true);
        Ground({0, -0.5f, 0}, {60, 1, 60});
    }

    engine::GameObject& Spawn(const std::string& name, vec3 position = {0, 0, 0}) {
        engine::GameObject& enemy = engine::Instantiate(*Load(name));
        enemy.GetTransform().SetPosition(position);
        return enemy;
    }
    static int Layer(const std::string& name) { return engine::Layers::FromName(name).value(); }

    // A field read through its registered name, as the state dumps read it; a reference as the
    // address of the object it points at.
    static engine::Json Saved(const engine::Component& component, const std::string& field) {
        const engine::FieldInfo* info = engine::TypeRegistry::Instance().Of(component)->FindField(field);
        EXPECT_NE(info, nullptr) << field;
        engine::SaveContext save;
        save.reference = [](const engine::Object* object) { return engine::Json(reinterpret_cast<std::uintptr_t>(object)); };
        return info->save(component, save);
    }
    static const engine::Object* Referenced(const engine::Component& component, const std::string& field) {
        const engine::Json value = Saved(component, field);
        return value.is_null() ? nullptr : reinterpret_cast<const engine::Object*>(value.get<std::uintptr_t>());
    }

    static std::vector<CollisionController*> HitBoxes(const engine::GameObject& enemy) {
        return enemy.GetComponentsInChildren<CollisionController>(true);
    }
    static CollisionController& HitBox(const engine::GameObject& enemy, BodyParts region, bool leftSide = true) {
        for (CollisionController* box : HitBoxes(enemy)) {
            const bool left = box->GetTransform().GetParent()->GetGameObject().name.starts_with("Left");
            if (box->bodyParts == region && (left == leftSide || region == BodyParts::Head || region == BodyParts::Body))
                return *box;
        }
        throw std::runtime_error("no such hit box");
    }
    static engine::GameObject& BrokenPart(const CollisionController& box) {
        return const_cast<engine::GameObject&>(*static_cast<const engine::GameObject*>(Referenced(box, "brokenPart")));
    }
    static vec3 Centre(const CollisionController& box) {
        return box.GetTransform().TransformPoint(box.GetComponent<engine::BoxCollider>()->center);
    }

    // The active nodes under `top` as a ragdoll lists them: depth-first, parents first.
    static void ActiveNodes(const engine::Transform& top, std::vector<std::string>& names) {
        if (!top.GetGameObject().IsActiveSelf()) return;
        names.push_back(top.GetGameObject().name);
        for (const engine::Transform* child : top.GetChildren()) ActiveNodes(*child, names);
    }

    // A bullet as the player fires one: the project's template, flying from `from` at `target`.
    void Fire(vec3 from, vec3 target) {
        engine::GameObject& bullet = Spawn("Bullet", from);
        bullet.GetComponent<Bullet>()->Shoot(target, nullptr);
    }
};

struct EnemyCase {
    const char* name;
    bool marauder;
    friend void PrintTo(const EnemyCase& c, std::ostream* out) { *out << c.name; }
};

const EnemyCase kEnemies[] = {{"zombies/Normal", false},  {"zombies/FromDirt", false}, {"zombies/Pudge", false},
                              {"zombies/Acid", false},    {"zombies/OnRod", false},    {"marauders/Left", true},
                              {"marauders/Right", true},  {"marauders/Driver", true},  {"zombies/pursuers/Normal", false},
                              {"zombies/pursuers/Pudge", false}, {"zombies/pursuers/Acid", false}};

class EveryEnemy : public EnemyTemplateTest, public testing::WithParamInterface<EnemyCase> {};

// One box per region, each a trigger on the HitBox layer hanging from the rig bone it covers,
// wired to the enemy; every breakable one carries the limb's meshes inside its volume and an
// inactive loose copy of them that falls on the ground.
TEST_P(EveryEnemy, IsCoveredByHitBoxesOnItsBones) {
    engine::GameObject& enemy = Spawn(GetParam().name);
    std::shared_ptr<const engine::Rig> rig;
    ASSERT_EQ(engine::AnimationAssets::LoadRig("humanoid/humanoid", rig), std::nullopt);
    std::set<std::string> bones;
    for (const auto& node : rig->nodes) bones.insert(node.path.substr(node.path.rfind('/') + 1));

    std::map<BodyParts, int> regions;
    for (CollisionController* box : HitBoxes(enemy)) {
        const std::string at = box->GetTransform().GetParent()->GetGameObject().name;
        SCOPED_TRACE(at);
        ++regions[box->bodyParts];
        EXPECT_TRUE(box->GetGameObject().IsActiveInHierarchy());
        EXPECT_EQ(box->GetGameObject().GetLayer(), Layer("HitBox"));
        EXPECT_TRUE(bones.contains(at)) << "follows an animated bone";
        const auto* volume = box->GetComponent<engine::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        EXPECT_EQ(Referenced(*box, "zombieParent"), enemy.GetComponent<Zombie>());
        EXPECT_EQ(Referenced(*box, "helper") != nullptr, GetParam().marauder && box->bodyParts == BodyParts::Head);
        if (box->bodyParts == BodyParts::Body) {
            EXPECT_EQ(Referenced(*box, "brokenPart"), nullptr);
            continue;
        }
        const engine::GameObject& limb = BrokenPart(*box);
        EXPECT_FALSE(limb.IsActiveSelf());
        EXPECT_EQ(limb.GetTransform().GetParent(), &box->GetTransform());
        EXPECT_EQ(limb.GetLayer(), Layer("Limb"));
        EXPECT_NE(limb.GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(limb.GetComponent<engine::BoxCollider>(), nullptr);
        int carried = 0;
        for (const engine::Transform* child : box->GetTransform().GetChildren()) {
            const auto* mesh = child->GetGameObject().GetComponent<engine::MeshRenderer>();
            if (!mesh) continue;
            ++carried;
            const vec3 offset = glm::abs(child->GetLocalPosition() - volume->center);
            EXPECT_TRUE(glm::all(glm::lessThanEqual(offset, volume->size * 0.5f))) << child->GetGameObject().name;
        }
        EXPECT_GT(carried, 0) << "hiding the box hides the limb";
        EXPECT_EQ(static_cast<int>(limb.GetComponentsInChildren<engine::MeshRenderer>(true).size()), carried);
    }
    EXPECT_EQ(regions, (std::map<BodyParts, int>{{BodyParts::Head, 1}, {BodyParts::Leg, 2}, {BodyParts::Hand, 2}, {BodyParts::Body, 1}}));
}

// Every state machine offers the whole animation contract.
TEST_P(EveryEnemy, ItsStateMachineOffersTheContract) {
    engine::GameObject& enemy = Spawn(GetParam().name);
    engine::Animator& animator = *enemy.GetComponent<Zombie>()->anim;
    std::shared_ptr<const engine::AnimatorController> controller;
    ASSERT_EQ(engine::AnimationAssets::LoadController(animator.controller, controller), std::nullopt);
    for (const char* parameter : {"Run", "Attack", "Climb", "Hit", "ClimbUp", "Die", "Right", "Throw"})
        EXPECT_GE(controller->FindParameter(parameter), 0) << parameter;
    for (const engine::AnimatorState& state : controller->layers[0].states) EXPECT_TRUE(state.clip) << state.name;
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryEnemy, testing::ValuesIn(kEnemies));

class EveryPursuer : public EnemyTemplateTest, public testing::WithParamInterface<const char*> {};

// What the road's zones drop: the standing kind's body as a SetupedZombie, with an agent to chase on
// that starts at the kind's pace.
TEST_P(EveryPursuer, IsItsStandingKindWithAnAgentToChaseOn) {
    const std::string kind = GetParam();
    engine::GameObject& pursuer = Spawn("zombies/pursuers/" + kind);
    engine::GameObject& standing = Spawn("zombies/" + kind, {5, 0, 0});
    EXPECT_NE(pursuer.GetComponent<SetupedZombie>(), nullptr);
    const auto* agent = pursuer.GetComponent<engine::NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_GT(agent->speed, 0.0f);
    EXPECT_EQ(pursuer.GetComponent<Zombie>()->anim->controller, standing.GetComponent<Zombie>()->anim->controller);
    std::vector<std::string> chasing, waiting;
    for (const engine::Transform* child : pursuer.GetTransform().GetChildren()) ActiveNodes(*child, chasing);
    for (const engine::Transform* child : standing.GetTransform().GetChildren()) ActiveNodes(*child, waiting);
    EXPECT_EQ(chasing, waiting) << "the same body, node for node";
    EXPECT_EQ(HitBoxes(pursuer).size(), HitBoxes(standing).size());
}

// The run loops many times over in ten seconds of chase; nothing in its clip may take back the
// tenth a second the chase adds to the kind's own pace.
TEST_P(EveryPursuer, AnimatesATenthFasterForEverySecondOfChase) {
    auto& pursuer = *Spawn("zombies/pursuers/" + std::string(GetParam())).GetComponent<SetupedZombie>();
    const float pace = pursuer.GetComponent<Zombie>()->anim->speed;
    EXPECT_FLOAT_EQ(pace, Saved(pursuer, "speed").get<float>()) << "it starts at its kind's pace";
    engine.RunFor(10.5);
    EXPECT_EQ(pursuer.anim->GetCurrentStateName(0), "Run");
    EXPECT_NEAR(pursuer.anim->speed, pace + 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryPursuer, testing::Values("Normal", "Pudge", "Acid"));

// Hit boxes meet bullets only: not the ground, the truck, each other or the loose limbs. Limbs and
// ragdolls lie on the ground and stay out of the truck's, the hit boxes' and the bullets' way.
TEST_F(EnemyTemplateTest, LayersLetHitBoxesMeetOnlyBullets) {
    const auto& matrix = physics->CollisionMatrix();
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
        if (engine::Layers::Name(layer).empty()) continue;
        EXPECT_EQ(matrix.Collides(Layer("HitBox"), layer), layer == Layer("Bullet")) << engine::Layers::Name(layer);
    }
    for (const char* loose : {"Limb", "Ragdoll"}) {
        SCOPED_TRACE(loose);
        EXPECT_TRUE(matrix.Collides(Layer(loose), Layer("Ground")));
        for (const char* other : {"Player", "Enemy", "Bullet", "HitBox"})
            EXPECT_FALSE(matrix.Collides(Layer(loose), Layer(other))) << other;
    }
    EXPECT_FALSE(matrix.Collides(Layer("Bullet"), Layer("Enemy"))) << "the enemy's own capsule lets bullets through to its boxes";
}

class EveryMarauder : public EnemyTemplateTest, public testing::WithParamInterface<const char*> {};

// The head box switches on the marauder's one ragdoll, which copies the body node for node: its
// node list matches the animated one name for name, and still does once the head is shot off.
TEST_P(EveryMarauder, HasARagdollThatMatchesItsBodyNodeForNode) {
    engine::GameObject& enemy = Spawn(GetParam());
    auto& marauder = *enemy.GetComponent<MaroderController>();
    ASSERT_EQ(marauder.ragdolls.size(), 1u);
    RagdollHelper& ragdoll = *marauder.ragdolls[0];
    EXPECT_FALSE(ragdoll.GetGameObject().IsActiveSelf());
    EXPECT_EQ(Referenced(HitBox(enemy, BodyParts::Head), "helper"), &ragdoll);
    EXPECT_EQ(Referenced(ragdoll, "controller"), &marauder);
    const auto& root = *static_cast<const engine::Transform*>(Referenced(ragdoll, "root"));
    const auto& ragdollRoot = *static_cast<const engine::Transform*>(Referenced(ragdoll, "ragdollRoot"));
    EXPECT_EQ(&root, marauder.anim->GetTransform().Find("Hips"));
    EXPECT_EQ(&ragdollRoot, ragdoll.GetTransform().Find("Hips"));

    // The ragdoll hides the bottle of the hand the marauder does not throw with, as the marauder did.
    for (const auto& [state, hand] : {std::pair{MaroderState::left, "rightMolotov"}, std::pair{MaroderState::right, "leftMolotov"}})
        if (marauder.state == state) const_cast<engine::GameObject*>(static_cast<const engine::GameObject*>(Referenced(ragdoll, hand)))->SetActive(false);
    std::vector<std::string> animated, copy;
    ActiveNodes(root, animated);
    ActiveNodes(ragdollRoot, copy);
    EXPECT_EQ(animated, copy);
    HitBox(enemy, BodyParts::Head).GetGameObject().SetActive(false);
    animated.clear();
    ActiveNodes(root, animated);
    EXPECT_EQ(animated, std::vector<std::string>(copy.begin(), copy.begin() + animated.size()))
        << "a shot-off head ends the list";

    for (const engine::Rigidbody* body : ragdoll.GetComponentsInChildren<engine::Rigidbody>(true)) {
        SCOPED_TRACE(body->GetGameObject().name);
        EXPECT_EQ(body->GetGameObject().GetLayer(), Layer("Ragdoll"));
        const auto* joint = body->GetComponent<engine::Joint>();
        if (&body->GetTransform() == &ragdollRoot) {
            EXPECT_EQ(joint, nullptr);
            continue;
        }
        ASSERT_NE(joint, nullptr);
        const engine::Rigidbody* held = joint->connectedBody.Get();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held, body->GetTransform().GetParent()->GetGameObject().GetComponentInParent<engine::Rigidbody>(true))
            << "jointed to the body above it";
    }
    for (const engine::Collider* solid : ragdoll.GetComponentsInChildren<engine::Collider>(true)) {
        EXPECT_FALSE(solid->isTrigger);
        EXPECT_EQ(solid->GetGameObject().GetLayer(), Layer("Ragdoll"));
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryMarauder, testing::Values("marauders/Left", "marauders/Right", "marauders/Driver"));

// Throwers hold a bottle in each hand until they are switched on, and the ragdoll holds its own;
// the throw clip lets go at its release frame and never breaks the bottle itself, since the end
// of the flight does; a driver has neither bottles nor throw events.
TEST_F(EnemyTemplateTest, ThrowersHoldBottlesAndTheirClipsLetGo) {
    for (const char* name : {"marauders/Left", "marauders/Right"}) {
        SCOPED_TRACE(name);
        const engine::GameObject& root = Load(name)->Root();
        const auto& marauder = *root.GetComponent<MaroderController>();
        for (const char* hand : {"rightMolotov", "leftMolotov"}) {
            const auto* bottle = static_cast<const engine::GameObject*>(Referenced(marauder, hand));
            ASSERT_NE(bottle, nullptr) << hand;
            EXPECT_NE(bottle->GetComponent<Bottle>(), nullptr);
            EXPECT_TRUE(bottle->IsActiveSelf());
            const auto& helper = *root.GetComponentInChildren<RagdollHelper>(true);
            const auto* held = static_cast<const engine::GameObject*>(Referenced(helper, hand));
            ASSERT_NE(held, nullptr) << hand;
            EXPECT_NE(held, bottle);
        }
        const auto& events = *root.GetComponentInChildren<AnimationEvents>(true);
        EXPECT_EQ(&events.GetGameObject(), &marauder.anim->GetGameObject()) << "the clips' events reach it";
        EXPECT_TRUE(events._bottleTemplate);
    }
    for (const char* clip : {"humanoid/throw", "humanoid/throw_left"}) {
        std::shared_ptr<const engine::AnimationClip> throwing;
        ASSERT_EQ(engine::AnimationAssets::LoadClip(clip, throwing), std::nullopt);
        std::vector<std::string> methods;
        for (const engine::AnimationEvent& event : throwing->events) methods.push_back(event.method);
        EXPECT_EQ(methods, std::vector<std::string>{"Throwing"}) << clip;
    }
    const engine::GameObject& driver = Load("marauders/Driver")->Root();
    EXPECT_EQ(driver.GetComponent<MaroderController>()->zombieType, ZombieType::Driver);
    EXPECT_EQ(driver.GetComponentInChildren<AnimationEvents>(true), nullptr);
}

// A thrower near the truck winds up with the hand its state names and lets go at the release frame:
// the bottle leaves that hand standing upright, so the fire it leaves burns upwards, and a fresh
// bottle is back in the same hand a second later.
class Thrower : public EnemyTemplateTest, public testing::WithParamInterface<const char*> {};

TEST_P(Thrower, LetsGoOfAnUprightBottleAndRearms) {
    Spawn("Truck", {0, 0, 9});
    engine::GameObject& enemy = Spawn(GetParam());
    auto& marauder = *enemy.GetComponent<MaroderController>();
    engine::GameObject& held = marauder.state == MaroderState::right ? *marauder.rightMolotov : *marauder.leftMolotov;
    engine::Transform& grip = *held.GetTransform().GetParent();
    ASSERT_TRUE(held.IsActiveInHierarchy());
    engine.RunFor(2.0 + 0.4);  // the first decision and most of the wind-up
    EXPECT_EQ(held.GetTransform().GetParent(), &grip) << "not yet";
    engine.RunFor(0.2);
    ASSERT_EQ(held.GetTransform().GetParent(), nullptr) << "let go at the release";
    EXPECT_GT(held.GetTransform().GetUp().y, 0.95f);
    engine.RunFor(1.0);
    ASSERT_EQ(grip.GetChildCount(), 1);
    EXPECT_NE(grip.GetChild(0).GetGameObject().GetComponent<Bottle>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Templates, Thrower, testing::Values("marauders/Left", "marauders/Right"));

// A bullet from the player's magazine, fired at a box of a zombie standing in the street.
struct ShotCase {
    BodyParts region;
    bool breaks;
    bool dies;
    const char* flag;  // the animation flag the hit raises, if any
    friend void PrintTo(const ShotCase& c, std::ostream* out) { *out << static_cast<int>(c.region); }
};

class ShotZombie : public EnemyTemplateTest, public testing::WithParamInterface<ShotCase> {};

TEST_P(ShotZombie, LosesThePartTheBulletHits) {
    engine::GameObject& enemy = Spawn("zombies/Normal");
    auto& zombie = *enemy.GetComponent<Zombie>();
    engine.RunFor(0.2);
    CollisionController& box = HitBox(enemy, GetParam().region);
    const vec3 aim = Centre(box);
    Fire(aim + vec3(0, 0, 6), aim);
    engine.RunFor(0.3);

    EXPECT_EQ(box.GetGameObject().IsActiveSelf(), !GetParam().breaks);
    EXPECT_EQ(zombie._aliveState == AliveState::Dead, GetParam().dies);
    if (GetParam().flag) {
        EXPECT_TRUE(zombie.anim->GetBool(GetParam().flag));
    }
    for (CollisionController* other : HitBoxes(enemy))
        if (other != &box) {
            EXPECT_TRUE(other->GetGameObject().IsActiveSelf()) << "one bullet, one part";
        }
    if (!GetParam().breaks) return;
    engine::GameObject& limb = BrokenPart(box);
    EXPECT_TRUE(limb.IsActiveSelf());
    EXPECT_EQ(limb.GetTransform().GetParent(), nullptr);
    engine.RunFor(1.6);
    const auto& solid = *limb.GetComponent<engine::BoxCollider>();
    const float y = limb.GetTransform().TransformPoint(solid.center).y;
    EXPECT_LT(y, 0.4f) << "fell";
    EXPECT_GT(y, 0.0f) << "onto the ground, not through it";
    EXPECT_LT(glm::length(limb.GetComponent<engine::Rigidbody>()->GetVelocity()), 0.1f) << "and lies there";
    engine.RunFor(0.6);
    EXPECT_FALSE(limb.IsActiveSelf()) << "gone 2 s after it flew off";
}

INSTANTIATE_TEST_SUITE_P(Regions, ShotZombie,
                         testing::Values(ShotCase{BodyParts::Head, true, true, nullptr}, ShotCase{BodyParts::Hand, true, false, nullptr},
                                         ShotCase{BodyParts::Leg, true, false, "Climb"}, ShotCase{BodyParts::Body, false, false, "Hit"}));

// A head shot swaps the marauder for its ragdoll in its pose, headless and holding its bottle;
// the ragdoll falls, holds together and comes to lie on the ground where the marauder stood.
TEST_F(EnemyTemplateTest, AMarauderShotInTheHeadCollapsesIntoItsRagdoll) {
    engine::GameObject& enemy = Spawn("marauders/Right", {2, 0, 0});
    auto& marauder = *enemy.GetComponent<MaroderController>();
    RagdollHelper& ragdoll = *marauder.ragdolls[0];
    engine.RunFor(0.5);
    const vec3 hand = marauder.rightMolotov->GetTransform().GetPosition();
    const vec3 aim = Centre(HitBox(enemy, BodyParts::Head));
    Fire(aim + vec3(0, 0, 6), aim);
    engine.RunFor(0.3);

    EXPECT_FALSE(enemy.IsActiveSelf());
    EXPECT_EQ(marauder._aliveState, AliveState::Dead);
    ASSERT_TRUE(ragdoll.GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(ragdoll.GetTransform().GetParent(), nullptr);
    const auto* head = static_cast<const engine::GameObject*>(Referenced(ragdoll, "head"));
    EXPECT_FALSE(head->IsActiveSelf());
    const auto* held = static_cast<const engine::GameObject*>(Referenced(ragdoll, "rightMolotov"));
    const auto* other = static_cast<const engine::GameObject*>(Referenced(ragdoll, "leftMolotov"));
    EXPECT_TRUE(held->IsActiveInHierarchy());
    EXPECT_FALSE(other->IsActiveSelf());
    EXPECT_LT(glm::distance(held->GetTransform().GetPosition(), hand), 0.6f) << "still in the hand it was in";

    engine.RunFor(4.0);
    const auto bodies = ragdoll.GetComponentsInChildren<engine::Rigidbody>();
    EXPECT_EQ(bodies.size(), 10u) << "pelvis, chest, two of each arm and leg part; the head is gone";
    for (const engine::Rigidbody* body : bodies) {
        SCOPED_TRACE(body->GetGameObject().name);
        const vec3 at = body->GetTransform().GetPosition();
        EXPECT_LT(at.y, 0.6f) << "lies down";
        EXPECT_GT(at.y, -0.05f) << "on the ground";
        EXPECT_LT(glm::distance(vec3(at.x, 0, at.z), vec3(2, 0, 0)), 1.5f) << "where the marauder stood";
        EXPECT_LT(glm::length(body->GetVelocity()), 0.3f) << "at rest";
        if (const auto* joint = body->GetComponent<engine::Joint>()) {
            EXPECT_TRUE(joint->IsConnected());
        }
    }
}

}  // namespace
