/*
 * Pins down the rotation convention and the way transforms combine along a hierarchy. The first
 * tests compare Euler, EulerAngles and LookRotation with directions worked out by hand; the rest
 * build small hierarchies and check world poses, reparenting, change flags and lookup by path.
 * Several of them read a pose, write to an ancestor and read again, since a kept world pose that
 * misses a write shows up only in that order.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Rotation.h"
#include "tests/support/EngineFixture.h"

namespace {

using glm::vec3;

// Compares component by component, so a failure tells which axis is off. The default tolerance
// suits unit vectors and small positions; angles read back in degrees are given a wider one.
void ExpectNear(const vec3& actual, const vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two turned axes settle a rotation completely, since the third follows from them.
struct EulerCase {
    vec3 euler;
    vec3 forward;  // rotation * +Z, worked out by hand
    vec3 right;    // rotation * +X
    friend void PrintTo(const EulerCase& c, std::ostream* out) {
        *out << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, TurnsTheAxesAsWorkedOutByHand) {
    const glm::quat q = engine::Euler(GetParam().euler);
    ExpectNear(q * vec3(0, 0, 1), GetParam().forward);
    ExpectNear(q * vec3(1, 0, 0), GetParam().right);
}

TEST_P(EulerConvention, ReadsBackTheSameRotation) {
    const glm::quat q = engine::Euler(GetParam().euler);
    const vec3 back = engine::EulerAngles(q);
    // Angles read back lie from 0 up to but not including 360, so -45 must return as 315.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
    // The rotations are compared, not the angles: different triples can name the same rotation, as
    // at a pitch of 90, where yaw and roll turn about the same line.
    EXPECT_LT(engine::Angle(engine::Euler(back), q), 0.01f);
}

// Roll is applied first, then pitch, then yaw. For {30, 90, 0}, pitch takes +Z to (0, -0.5, 0.866)
// and yaw then swings its Z part onto X, giving (0.866, -0.5, 0). The other order would give a
// different forward, so the mixed cases are what fix the order.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerConvention,
    ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},         // yaw right
                      EulerCase{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},         // pitch down
                      EulerCase{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},          // roll
                      EulerCase{{30, 90, 0}, {0.866025f, -0.5f, 0}, {0, 0, -1}},  // pitch, then yaw
                      EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},         // roll, then yaw
                      EulerCase{{-45, -90, 0}, {-0.707107f, 0.707107f, 0}, {0, 0, 1}}));

TEST(EulerAngles, NegativeAnglesReadBackInRange) {
    ExpectNear(engine::EulerAngles(engine::Euler({0, -90, 0})), {0, 270, 0}, 1e-3f);
    ExpectNear(engine::EulerAngles(engine::Euler({-10, 0, 0})), {350, 0, 0}, 1e-3f);
}

TEST(LookRotation, PointsForwardWithUpKeptUp) {
    const glm::quat q = engine::LookRotation({1, 0, 1});
    ExpectNear(q * vec3(0, 0, 1), glm::normalize(vec3(1, 0, 1)));
    ExpectNear(q * vec3(0, 1, 0), {0, 1, 0});
    ExpectNear(engine::EulerAngles(q), {0, 45, 0}, 1e-3f);
    // Looking straight down leaves the usual up direction parallel to forward, so another one is
    // passed to settle the roll.
    const glm::quat down = engine::LookRotation({0, -1, 0}, {0, 0, 1});
    ExpectNear(down * vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(down * vec3(0, 1, 0), {0, 0, 1});
}

// Forward and the default up coincide here, so their cross product is zero and the roll is
// undetermined; just the forward direction is checked.
TEST(LookRotation, ForwardAlongUpStillPointsForward) {
    const glm::quat q = engine::LookRotation({0, 1, 0});
    ExpectNear(q * vec3(0, 0, 1), {0, 1, 0});
}

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, ChildFollowsItsParent) {
    auto& parent = Create("parent").GetTransform();
    auto& child = Create("child", &parent).GetTransform();
    child.SetLocalPosition({0, 0, 2});
    parent.SetPosition({1, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(vec3(2));
    // Scale, then rotation, then position: (0, 0, 2) doubles to (0, 0, 4), the yaw of 90 turns it
    // to (4, 0, 0), and the parent's position makes it (5, 0, 0).
    ExpectNear(child.GetPosition(), {5, 0, 0});
    ExpectNear(child.GetForward(), {1, 0, 0});
    ExpectNear(child.GetLossyScale(), vec3(2));
    ExpectNear(parent.InverseTransformPoint(child.GetPosition()), {0, 0, 2});
}

// The world pose is worked out once per change and kept: a scale set after it was read must count
// as a change, for this transform's matrix and points and for its children's.
TEST_F(TransformTest, AScaleSetAfterTheWorldPoseWasReadReachesItAndTheChildren) {
    auto& parent = Create("parent").GetTransform();
    auto& child = Create("child", &parent).GetTransform();
    parent.SetPosition({1, 0, 0});
    child.SetLocalPosition({0, 0, 2});
    // These two reads matter: they make both world poses get worked out before the scale changes.
    ExpectNear(parent.TransformPoint({0, 0, 1}), {1, 0, 1});
    ExpectNear(child.GetPosition(), {1, 0, 2});
    parent.SetLocalScale(vec3(3));
    ExpectNear(glm::vec3(parent.GetLocalToWorldMatrix() * glm::vec4(0, 0, 1, 1)), {1, 0, 3});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {1, 0, 3});
    ExpectNear(child.GetPosition(), {1, 0, 6});
    // The child has no scale of its own, so the 3 units upward come from its parent.
    ExpectNear(child.TransformPoint({0, 1, 0}), {1, 3, 6});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    auto& parent = Create("parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 180, 0});
    auto& kept = Create("kept").GetTransform();
    kept.SetPosition({1, 2, 3});
    kept.SetParent(&parent, true);
    ExpectNear(kept.GetPosition(), {1, 2, 3});
    // Relative to the parent the point is (-9, 2, 3); undoing the half turn about Y negates X and
    // Z.
    ExpectNear(kept.GetLocalPosition(), {9, 2, -3});
    auto& moved = Create("moved").GetTransform();
    moved.SetPosition({1, 2, 3});
    moved.SetParent(&parent, false);
    ExpectNear(moved.GetLocalPosition(), {1, 2, 3});
    // The same half turn the other way: (1, 2, 3) becomes (-1, 2, -3), then 10 is added to X.
    ExpectNear(moved.GetPosition(), {9, 2, -3});
    kept.SetParent(nullptr, true);
    ExpectNear(kept.GetPosition(), {1, 2, 3});
    EXPECT_EQ(kept.GetParent(), nullptr);
}

// Marking a moved subtree stops early where it was marked before; that must never leave a
// descendant looking unchanged, or a world pose stale, whichever flags watchers cleared between.
TEST_F(TransformTest, EveryMoveReachesEveryDescendantWhatWasClearedOrReadBetween) {
    auto& root = Create("root").GetTransform();
    auto& bone = Create("bone", &root).GetTransform();
    auto& tip = Create("tip", &bone).GetTransform();
    tip.SetLocalPosition({0, 1, 0});
    for (auto* t : {&root, &bone, &tip}) t->ClearChanged();

    root.SetPosition({1, 0, 0});
    bone.SetLocalPosition({0, 1, 0});  // a second write into a subtree already marked
    // The root and the bone stay marked while the tip no longer is, so marking that stopped at the
    // bone would miss the tip on the next move.
    tip.ClearChanged();                 // a watcher of the tip only
    root.SetPosition({2, 0, 0});
    EXPECT_TRUE(tip.HasChanged());
    ExpectNear(tip.GetPosition(), {2, 2, 0});

    for (auto* t : {&root, &bone, &tip}) t->ClearChanged();
    // Reading brings the bone's pose up to date, and the tip's may still be stale. The two writes
    // that follow must reach the tip from this uneven state.
    ExpectNear(bone.GetPosition(), {2, 1, 0});  // the bone read, the tip not
    bone.SetEulerAngles({0, 0, 90});
    root.SetPosition({3, 0, 0});
    EXPECT_TRUE(bone.HasChanged());
    EXPECT_TRUE(tip.HasChanged());
    // The bone stands at (3, 1, 0) and its roll of 90 turns the tip's offset from (0, 1, 0) to
    // (-1, 0, 0).
    ExpectNear(tip.GetPosition(), {2, 1, 0});
    ExpectNear(tip.GetUp(), {-1, 0, 0});

    auto& joined = Create("joined").GetTransform();
    joined.ClearChanged();
    // A transform that joins late, with its own flag cleared, must follow later moves of the root
    // as well.
    joined.SetParent(&tip, false);
    root.SetPosition({4, 0, 0});
    EXPECT_TRUE(joined.HasChanged());
    ExpectNear(joined.GetPosition(), {3, 1, 0});
}

TEST_F(TransformTest, FindsDescendantsByPath) {
    auto& root = Create("root").GetTransform();
    auto& body = Create("Body", &root).GetTransform();
    auto& head = Create("Head", &body).GetTransform();
    EXPECT_EQ(root.Find("Body/Head"), &head);
    // A path starts at the direct children, so the name of a grandchild alone finds nothing.
    EXPECT_EQ(root.Find("Head"), nullptr);
}

}  // namespace
