/*
 * Checks that a ragdoll, when switched on, copies the world pose of the animated body it replaces,
 * node by node. Each test builds a body, adds a ragdoll, alters one of the two hierarchies and
 * then activates the body before the ragdoll. The altered hierarchies show that the pairing
 * survives nodes that are inactive or absent on one side. The last test adds the marauder's bottle
 * choice and the hiding of the enemy.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Rotation.h"
#include "game/enemies/MaroderController.h"
#include "game/enemies/RagdollHelper.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using engine::GameObject;

// Paths relative to the root of either hierarchy, so one entry names a node of the body and its
// counterpart in the ragdoll.
const std::vector<std::string> kNodes = {"Hips",          "Hips/Spine",     "Hips/Spine/Head",
                                         "Hips/LeftHand", "Hips/LeftHand/Molotov", "Hips/RightHand",
                                         "Hips/RightHand/Molotov"};

// An enemy in a turned pose somewhere off the origin, with a straight ragdoll of the same build.
class RagdollHelperTest : public enemy_fixture::EnemyTest {
protected:
    GameObject& Body(ObjectType type) {
        // The cast gives both branches the type Zombie&, which the conditional needs in order to
        // yield a reference.
        Zombie& enemy = type == ObjectType::Marodeur ? static_cast<Zombie&>(Enemy<MaroderController>("Walker", type))
                                                     : Enemy<Zombie>("Walker", type);
        enemy.GetTransform().SetPosition({3, 0, 7});
        enemy.GetTransform().SetEulerAngles({0, 40, 0});
        Skeleton(enemy.GetTransform(), 25.0f);
        return enemy.GetGameObject();
    }
    // The default prefix fits a ragdoll still under the body; a detached one is found at
    // "/Ragdoll/".
    static bool SamePose(const std::string& node, const std::string& ragdollAt = "/Walker/Ragdoll/") {
        const engine::Transform& ragdoll = At(ragdollAt + node).GetTransform();
        const engine::Transform& body = At("/Walker/" + node).GetTransform();
        return glm::distance(ragdoll.GetPosition(), body.GetPosition()) < 1e-4f &&
               engine::Angle(ragdoll.GetRotation(), body.GetRotation()) < 0.01f;
    }
};

TEST_F(RagdollHelperTest, SwitchedOnItTakesTheWorldPoseOfEveryAnimatedNode) {
    GameObject& body = Body(ObjectType::Zombie);
    RagdollHelper& ragdoll = Ragdoll(body);
    body.SetActive(true);
    // The poses must differ first, or the match below would prove nothing.
    for (const std::string& node : kNodes) EXPECT_FALSE(SamePose(node)) << node << " differs before";
    ragdoll.GetGameObject().SetActive(true);
    for (const std::string& node : kNodes) EXPECT_TRUE(SamePose(node)) << node;
    EXPECT_TRUE(body.IsActiveSelf()) << "without a controller the enemy stays";
}

TEST_F(RagdollHelperTest, NodesSwitchedOffAreLeftOutOfThePairing) {
    GameObject& body = Body(ObjectType::Zombie);
    RagdollHelper& ragdoll = Ragdoll(body);
    // The hand is off on both sides, which takes its bottle out as well. The left side is
    // therefore not compared below.
    At("/Walker/Hips/LeftHand").SetActive(false);
    At("/Walker/Ragdoll/Hips/LeftHand").SetActive(false);
    body.SetActive(true);
    ragdoll.GetGameObject().SetActive(true);
    for (const char* node : {"Hips/Spine/Head", "Hips/RightHand", "Hips/RightHand/Molotov"}) EXPECT_TRUE(SamePose(node)) << node;
}

TEST_F(RagdollHelperTest, ARagdollWithFewerNodesTakesThePoseOfTheNodesBothHave) {
    GameObject& body = Body(ObjectType::Zombie);
    RagdollHelper& ragdoll = Ragdoll(body);
    // Here just the ragdoll lacks its hands, so the body has more active nodes than the ragdoll
    // can pair.
    At("/Walker/Ragdoll/Hips/LeftHand").SetActive(false);
    At("/Walker/Ragdoll/Hips/RightHand").SetActive(false);
    body.SetActive(true);
    ragdoll.GetGameObject().SetActive(true);
    for (const char* node : {"Hips", "Hips/Spine", "Hips/Spine/Head"}) EXPECT_TRUE(SamePose(node)) << node;
}

// A bottle in flight has left the animated hand; every other node still finds its counterpart.
TEST_F(RagdollHelperTest, ANodeMissingFromTheBodyLeavesTheRestInStep) {
    GameObject& body = Body(ObjectType::Zombie);
    RagdollHelper& ragdoll = Ragdoll(body);
    // The bottle moves to the root and keeps its world pose. In the order of kNodes the right hand
    // comes after this gap, so pairing by plain index would put it one place off.
    At("/Walker/Hips/LeftHand/Molotov").GetTransform().SetParent(nullptr, true);
    body.SetActive(true);
    ragdoll.GetGameObject().SetActive(true);
    for (const std::string& node : kNodes) {
        // The bottle's old path no longer leads to a node of the body.
        if (node == "Hips/LeftHand/Molotov") continue;
        EXPECT_TRUE(SamePose(node)) << node;
    }
}

TEST_F(RagdollHelperTest, TheRagdollHoldsItsBottleInTheMarauderHandAndHidesTheMarauder) {
    struct Case {
        const char* state;
        bool right;
        bool left;
    };
    for (const Case& c : {Case{"left", false, true}, Case{"right", true, false}, Case{"none", true, true}}) {
        SCOPED_TRACE(c.state);
        GameObject& body = Body(ObjectType::Marodeur);
        auto& maroder = *body.GetComponent<MaroderController>();
        Set(maroder, "state", c.state);
        Set(maroder, "rightMolotov", "/Walker/Hips/RightHand/Molotov");
        Set(maroder, "leftMolotov", "/Walker/Hips/LeftHand/Molotov");
        RagdollHelper& ragdoll = Ragdoll(body);
        Set(ragdoll, "controller", "/Walker");
        body.SetActive(true);
        // The ragdoll leaves the marauder before it is switched on, since it hides the marauder
        // and a child would become inactive with it.
        ragdoll.GetTransform().SetParent(nullptr, true);
        ragdoll.GetGameObject().SetActive(true);
        EXPECT_EQ(At("/Ragdoll/Hips/RightHand/Molotov").IsActiveSelf(), c.right);
        EXPECT_EQ(At("/Ragdoll/Hips/LeftHand/Molotov").IsActiveSelf(), c.left);
        EXPECT_FALSE(body.IsActiveSelf());
        // The hidden bottles drop out of both lists alike, so the pairing holds.
        for (const std::string& node : kNodes)
            if (At("/Walker/" + node).IsActiveSelf()) {
                EXPECT_TRUE(SamePose(node, "/Ragdoll/")) << node;
            }
        engine::Destroy(body);
        engine::Destroy(ragdoll.GetGameObject());
        // The step lets both objects go before the next case builds new ones at the same paths.
        engine.Step();
    }
}

}  // namespace
