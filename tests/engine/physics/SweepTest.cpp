#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

struct BulletCase {
    const char* name;
    float startX;  // where the bullet starts sets where, within a 10-unit step, it meets the trigger
};

void PrintTo(const BulletCase& c, std::ostream* os) { *os << c.name; }

class FastBulletTest : public PhysicsTest, public testing::WithParamInterface<BulletCase> {};

// A 0.1-unit bullet at 500 units/s covers 10 units a step: it must still enter a 0.3-unit trigger
// on its way and stop at the wall behind it, wherever within a step the trigger falls.
TEST_P(FastBulletTest, EntersTheThinTriggerAndStopsAtTheWall) {
    Box("trigger", {20, 0, 0}, {0.3f, 2, 2}, Motion::Static, true).AddComponent<Listener>();
    Box("wall", {30, 0, 0}, {1, 4, 4});
    engine::GameObject& bullet = Box("bullet", {GetParam().startX, 0, 0}, {0.1f, 0.1f, 0.1f}, Motion::Dynamic);
    bullet.AddComponent<Listener>();
    engine::Rigidbody& body = BodyOf(bullet);
    body.SetUseGravity(false);
    body.SetVelocity({500, 0, 0});
    Steps(20);
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"trigger:trigger:bullet", "bullet:trigger:trigger"}));
    EXPECT_LT(bullet.GetTransform().GetPosition().x, 29.5f);
    EXPECT_GT(bullet.GetTransform().GetPosition().x, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Phases, FastBulletTest,
                         testing::Values(BulletCase{"LandsInside", 0.0f}, BulletCase{"PassesAQuarterIn", 2.5f},
                                         BulletCase{"PassesHalfway", 5.0f}, BulletCase{"PassesNearTheStepEnd", 7.9f},
                                         BulletCase{"LandsOnTheNearFace", 9.86f}),
                         CaseName<BulletCase>);

TEST_F(PhysicsTest, FastBulletReportsHittingTheWall) {
    Box("wall", {30, 0, 0}, {1, 4, 4}).AddComponent<Listener>();
    engine::GameObject& bullet = Box("bullet", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, Motion::Dynamic);
    BodyOf(bullet).SetUseGravity(false);
    BodyOf(bullet).SetVelocity({500, 0, 0});
    Steps(20);
    EXPECT_THAT(Heard(), testing::ElementsAre("wall:collision:bullet"));
}

// --- Every kind of mover, against what lies across its way -------------------------------------

enum class Drive { Velocity, MovePosition, Transform };  // Transform: set each step, as a tween does

// A mover travelling along +X towards an obstacle centred on x = 0.
struct MoverCase {
    const char* name;
    glm::vec3 size;          // of the mover's one box collider
    glm::vec3 offset;        // of that collider from the body's origin
    bool onChild;            // the collider sits on a child object, which makes a compound body
    bool sensor;             // the mover's collider is a trigger, riding on the body as its own world object
    Drive drive;
    float travel;            // per step
    bool trigger;            // the obstacle: a trigger the mover must enter, else a wall it must stop at
    bool loose;              // the obstacle is a free (dynamic) body, which only a kinematic mover may pass
    glm::vec3 obstacleAt;
    glm::vec3 obstacleSize;
};

void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

constexpr float kFast = 8.0f;   // 400 units/s, forty times the mover's size
constexpr float kSlow = 0.05f;  // a quarter of its size

const MoverCase kMovers[] = {
    {"OffsetCollider", glm::vec3(0.2f), {0, 2, 0}, false, false, Drive::Velocity, kFast, false, false, {0, 2, 0},
     {0.5f, 0.6f, 0.6f}},
    {"ChildCollider", glm::vec3(0.2f), {0, 2, 0}, true, false, Drive::Velocity, kFast, false, false, {0, 2, 0},
     {0.5f, 0.6f, 0.6f}},
    {"WideBodyPastAnOffCentrePost", {0.2f, 0.2f, 4}, {0, 0, 0}, false, false, Drive::Velocity, kFast, false, false,
     {0, 0, 1.7f}, {0.3f, 2, 0.3f}},
    {"TriggerOffTheOriginPath", glm::vec3(0.2f), {0, 2, 0}, false, false, Drive::Velocity, kFast, true, false, {0, 2, 0},
     {0.3f, 0.6f, 0.6f}},
    {"TriggerOnAChildsPath", glm::vec3(0.2f), {0, 2, 0}, true, false, Drive::Velocity, kFast, true, false, {0, 2, 0},
     {0.3f, 0.6f, 0.6f}},
    {"SensorOffTheOriginPathMeetsAWall", glm::vec3(0.2f), {0, 2, 0}, false, true, Drive::Velocity, kFast, false, false,
     {0, 2, 0}, {0.3f, 0.6f, 0.6f}},
    {"SensorOnAChildMeetsAWall", glm::vec3(0.2f), {0, 2, 0}, true, true, Drive::Velocity, kFast, false, false, {0, 2, 0},
     {0.3f, 0.6f, 0.6f}},
    {"KinematicMovePosition", glm::vec3(0.2f), {0, 0, 0}, false, false, Drive::MovePosition, kFast, true, false, {0, 0, 0},
     {0.3f, 1, 1}},
    {"KinematicMovedByItsTransform", glm::vec3(0.2f), {0, 0, 0}, false, false, Drive::Transform, kFast, true, false,
     {0, 0, 0}, {0.3f, 1, 1}},
    {"KinematicCompoundMovedByItsTransform", glm::vec3(0.2f), {0, 2, 0}, true, false, Drive::Transform, kFast, true, false,
     {0, 2, 0}, {0.3f, 0.6f, 0.6f}},
    {"SlowBody", glm::vec3(0.2f), {0, 0, 0}, false, false, Drive::Velocity, kSlow, true, false, {0, 0, 0}, {0.3f, 1, 1}},
    {"SlowKinematic", glm::vec3(0.2f), {0, 0, 0}, false, false, Drive::MovePosition, kSlow, true, false, {0, 0, 0},
     {0.3f, 1, 1}},
    {"KinematicThroughALooseBody", glm::vec3(0.2f), {0, 0, 0}, false, false, Drive::MovePosition, kFast, false, true,
     {0, 0, 0}, {0.3f, 1, 1}},
    {"SlowKinematicIntoALooseBody", glm::vec3(0.2f), {0, 0, 0}, false, false, Drive::MovePosition, kSlow, false, true,
     {0, 0, 0}, {0.3f, 1, 1}},
    {"SlowSensorOnAChild", glm::vec3(0.2f), {0, 0, 0}, true, true, Drive::Velocity, kSlow, false, false, {0, 0, 0},
     {0.3f, 1, 1}},
};

// How far past the obstacle's near face the mover's front is at the end of the step in which it
// first reaches the face, in steps: from just over the face to most of a step beyond it.
const float kPhases[] = {0.03f, 0.3f, 0.55f, 0.8f, 0.97f};

using MoverParam = std::tuple<MoverCase, float>;

std::string MoverName(const testing::TestParamInfo<MoverParam>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::lround(std::get<1>(info.param) * 100));
}

class MoverTest : public PhysicsTest, public testing::WithParamInterface<MoverParam> {
protected:
    static constexpr int kStepsToTheFace = 3;
    static constexpr int kStepsRun = 8;

    // The mover, placed so that its collider's front reaches the face in step kStepsToTheFace.
    engine::GameObject& Mover(const MoverCase& c, float face, float phase) {
        const float front = face - (kStepsToTheFace - phase) * c.travel;
        const glm::vec3 origin(front - c.size.x / 2 - c.offset.x, 0, 0);
        const Motion motion = c.drive == Drive::Velocity ? Motion::Dynamic : Motion::Kinematic;
        engine::GameObject* mover = nullptr;
        if (c.onChild) {
            mover = &Create("mover");
            mover->GetTransform().SetPosition(origin);
            mover->AddComponent<engine::Rigidbody>().SetKinematic(motion == Motion::Kinematic);
            Box("part", origin + c.offset, c.size, Motion::Static, c.sensor, &mover->GetTransform());
        } else {
            mover = &Box("mover", origin, c.size, motion, c.sensor);
            auto& box = *mover->GetComponent<engine::BoxCollider>();
            box.center = c.offset;
            box.Refresh();
        }
        mover->AddComponent<Listener>();
        BodyOf(*mover).SetUseGravity(false);
        // The centre of mass is the body's origin, far from an offset collider: a free body would
        // pivot about what it hits, which is not what is tested here.
        BodyOf(*mover).SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        if (c.drive == Drive::Velocity) BodyOf(*mover).SetVelocity({c.travel / kStep, 0, 0});
        return *mover;
    }

    static void Advance(const MoverCase& c, engine::GameObject& mover) {
        const glm::vec3 next = mover.GetTransform().GetPosition() + glm::vec3(c.travel, 0, 0);
        if (c.drive == Drive::MovePosition) BodyOf(mover).MovePosition(next);
        if (c.drive == Drive::Transform) mover.GetTransform().SetPosition(next);
    }
};

// Whatever its shape, offset or kind, a mover enters a trigger (or its own trigger collider enters a
// wall) in the very step its collider first reaches it, once, and a solid mover stops at a wall it
// would otherwise pass, however fast it goes.
TEST_P(MoverTest, CollidesAndTriggersAsASlowBodyWould) {
    const auto& [c, phase] = GetParam();
    const float face = -c.obstacleSize.x / 2;
    engine::GameObject& obstacle =
        Box("obstacle", c.obstacleAt, c.obstacleSize, c.loose ? Motion::Dynamic : Motion::Static, c.trigger);
    if (c.loose) BodyOf(obstacle).SetUseGravity(false);
    engine::GameObject& mover = Mover(c, face, phase);
    const engine::Transform& part = c.onChild ? mover.GetTransform().GetChild(0) : mover.GetTransform();

    std::optional<int> reachedFace;
    std::optional<int> heardEntry;
    float farthest = -1e9f;
    std::vector<std::string> heard;
    for (int step = 1; step <= kStepsRun; ++step) {
        Advance(c, mover);
        Steps(1);
        const float front = part.TransformPoint(c.onChild ? glm::vec3(0.0f) : c.offset).x + c.size.x / 2;
        farthest = std::max(farthest, front);
        if (!reachedFace && front >= face) reachedFace = step;
        for (const std::string& line : Heard()) {
            if (!heardEntry) heardEntry = step;
            heard.push_back(line);
        }
    }
    const bool triggers = c.trigger || c.sensor;
    EXPECT_THAT(heard, testing::ElementsAre(triggers ? "mover:trigger:obstacle" : "mover:collision:obstacle"));
    if (triggers || c.drive != Drive::Velocity) {
        ASSERT_TRUE(reachedFace.has_value());
        EXPECT_EQ(heardEntry, reachedFace) << "reported in step " << heardEntry.value_or(-1);
    } else {
        EXPECT_LT(farthest, face + 0.05f) << "the mover passed into or through the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(Movers, MoverTest, testing::Combine(testing::ValuesIn(kMovers), testing::ValuesIn(kPhases)),
                         MoverName);

// A fast, free, spinning body of two parts at different heights, thrown at a wall: the solver turns
// it about whichever part strikes first, and that must not carry the other part into the wall. The
// solver may leave a little overlap for the contacts to push out, as with any body, but no part's
// centre gets in by half the thinner part's width.
class SpinningBodyTest : public PhysicsTest, public testing::WithParamInterface<std::tuple<float, float>> {};

TEST_P(SpinningBodyTest, KeepsEveryPartOutOfTheWall) {
    const auto& [spin, phase] = GetParam();
    const float face = 4 * kFast - phase * kFast + 0.1f;  // the upper part's front reaches it in step 4
    Box("wall", {face + 0.5f, 0, 0}, {1, 10, 10});
    engine::GameObject& mover = Create("mover");
    mover.AddComponent<engine::Rigidbody>();
    Box("upper", {0, 0.5f, 0}, glm::vec3(0.2f), Motion::Static, false, &mover.GetTransform());
    Box("lower", {0, -0.3f, 0.2f}, {0.1f, 0.3f, 0.1f}, Motion::Static, false, &mover.GetTransform());
    engine::Rigidbody& body = BodyOf(mover);
    body.SetUseGravity(false);
    body.SetVelocity({kFast / kStep, 0, 0});
    body.SetAngularVelocity({spin, spin * 0.3f, 0});
    float deepest = -1e9f;
    for (int step = 0; step < 12; ++step) {
        Steps(1);
        for (const engine::Transform* part : mover.GetTransform().GetChildren())
            deepest = std::max(deepest, part->GetPosition().x - face);
    }
    EXPECT_LT(deepest, 0.05f) << "a part's centre went " << deepest << " into the wall";
}

INSTANTIATE_TEST_SUITE_P(Spins, SpinningBodyTest,
                         testing::Combine(testing::Values(0.0f, 500.0f, 2000.0f, 8000.0f), testing::ValuesIn(kPhases)));

// A forearm shot off a zombie: a thin box off its body's origin, thrown tumbling. Whichever way round
// it lands, it is never held fast where it touched the ground as a step began, which would leave it
// hanging there gathering speed from gravity.
class ThrownLimbTest : public PhysicsTest, public testing::WithParamInterface<int> {};

TEST_P(ThrownLimbTest, FallsAndIsNeverHeldFastWhereItTouches) {
    const float throwNumber = static_cast<float>(GetParam());
    Ground();
    engine::GameObject& limb = Box("limb", {0, 1.4f, 0}, {0.36f, 0.09f, 0.1f}, Motion::Dynamic);
    limb.GetTransform().SetRotation(glm::quat(glm::vec3(0.37f, 0.91f, 1.3f) * throwNumber));
    auto& box = *limb.GetComponent<engine::BoxCollider>();
    box.center = {0.18f, 0, 0};
    box.Refresh();
    engine::Rigidbody& body = BodyOf(limb);
    body.SetMass(0.1f);
    body.SetVelocity({-0.8f, -1, 3.3f});
    body.SetAngularVelocity({(GetParam() % 5) * 200.0f, 0, (GetParam() % 3) * 300.0f});
    Steps(100);
    EXPECT_LT(glm::length(body.GetVelocity()), 1.0f);
    EXPECT_LT(limb.GetTransform().TransformPoint(box.center).y, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrownLimbTest, testing::Range(0, 12));

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A 4-unit box on the ground at 400 units/s, 8 a step, at a 1-unit post 1.5 off its centre line. The
// step that meets the post slows the box to just reach it, and the box, though then moving less
// than its own size a step, still heads into the post: it must stop there, not go on through it,
// wherever within a step the post falls.
class WideBodyTest : public PhysicsTest, public testing::WithParamInterface<float> {};

TEST_P(WideBodyTest, StopsAtAPostOffItsCentreLine) {
    Ground();
    constexpr float kPostFace = 19.5f;
    Box("post", {1.5f, 2.5f, kPostFace + 0.5f}, {1, 5, 1}).AddComponent<Listener>();
    engine::GameObject& box = Box("box", {0, 2.01f, GetParam()}, glm::vec3(4), Motion::Dynamic);
    BodyOf(box).SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    BodyOf(box).SetVelocity({0, 0, 400});
    float farthest = -1e9f;
    for (int step = 0; step < 25; ++step) {
        Steps(1);
        farthest = std::max(farthest, box.GetTransform().GetPosition().z + 2);
    }
    EXPECT_THAT(Heard(), testing::ElementsAre("post:collision:box"));
    EXPECT_LT(farthest, kPostFace + 0.05f) << "the box's front went " << farthest - kPostFace << " past the post's face";
}

INSTANTIATE_TEST_SUITE_P(Phases, WideBodyTest, testing::Values(0.0f, 1.3f, 2.9f, 4.4f, 6.1f, 7.7f));

// A box as the physics world has it: centre, turn and half extents.
struct Block {
    glm::vec3 centre;
    glm::quat rotation;
    glm::vec3 half;
};

// How deep two boxes overlap: the least overlap along the axes that could part them, 0 when apart.
float Overlap(const Block& a, const Block& b) {
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    float least = 1e9f;
    const auto along = [&](glm::vec3 axis) {
        if (glm::dot(axis, axis) < 1e-8f) return true;
        axis = glm::normalize(axis);
        float reach = 0;
        for (int i = 0; i < 3; ++i)
            reach += std::abs(glm::dot(axesA[i], axis)) * a.half[i] + std::abs(glm::dot(axesB[i], axis)) * b.half[i];
        least = std::min(least, reach - std::abs(glm::dot(b.centre - a.centre, axis)));
        return least > 0;
    };
    for (int i = 0; i < 3; ++i) {
        if (!along(axesA[i]) || !along(axesB[i])) return 0;
        for (int j = 0; j < 3; ++j)
            if (!along(glm::cross(axesA[i], axesB[j]))) return 0;
    }
    return least;
}

struct FreeBodyCase {
    const char* name;
    glm::vec3 size;
    float postOffset;  // of the post's centre from the body's centre line, in halves of the body's width
    float phase;       // where within an 8-unit step the post falls
    bool ground;       // the body slides on the ground under gravity, else it floats free
    bool onChild;      // the collider sits on a child object, which makes a compound body
};

void PrintTo(const FreeBodyCase& c, std::ostream* os) { *os << c.name; }

class FreeWideBodyTest : public PhysicsTest, public testing::WithParamInterface<FreeBodyCase> {};

// A fast body free to turn, at a 1-unit post across part of its way. Struck off its centre, the
// body is spun up hard, and may be deflected past the post; but whatever the spin, it never goes
// through the post or sinks deep into it (or into the ground), at the end of a step or on the way
// from one step's pose to the next.
TEST_P(FreeWideBodyTest, StopsOrIsDeflectedButNeverSinksIntoThePost) {
    const FreeBodyCase& c = GetParam();
    constexpr float kPostFace = 19.5f;
    const Block post{{c.postOffset * c.size.x / 2, 2.5f, kPostFace + 0.5f}, glm::quat(1, 0, 0, 0), {0.5f, 2.5f, 0.5f}};
    const Block ground{{0, -0.5f, 0}, glm::quat(1, 0, 0, 0), {50, 0.5f, 50}};
    if (c.ground) Ground();
    Box("post", post.centre, post.half * 2.0f).AddComponent<Listener>();
    const glm::vec3 start(0, c.size.y / 2 + 0.01f, c.phase);
    engine::GameObject* box = nullptr;
    if (c.onChild) {
        box = &Create("body");
        box->GetTransform().SetPosition(start);
        box->AddComponent<engine::Rigidbody>();
        Box("box", start, c.size, Motion::Static, false, &box->GetTransform());
    } else {
        box = &Box("box", start, c.size, Motion::Dynamic);
    }
    engine::Rigidbody& body = BodyOf(*box);
    body.SetUseGravity(c.ground);
    body.SetVelocity({0, 0, 400});
    const auto pose = [&] { return Block{box->GetTransform().GetPosition(), box->GetTransform().GetRotation(), c.size / 2.0f}; };
    float deepest = 0;
    Block last = pose();
    for (int step = 0; step < 25; ++step) {
        Steps(1);
        const Block now = pose();
        for (int k = 1; k <= 16; ++k) {  // no step turns a body by more than an eighth of a turn
            const float t = static_cast<float>(k) / 16;
            const Block between{glm::mix(last.centre, now.centre, t), glm::slerp(last.rotation, now.rotation, t), now.half};
            deepest = std::max({deepest, Overlap(between, post), c.ground ? Overlap(between, ground) : 0.0f});
        }
        last = now;
    }
    EXPECT_THAT(Heard(), testing::Contains("post:collision:box"));
    EXPECT_LT(deepest, 0.1f) << "the body went " << deepest << " into the post or the ground";
}

INSTANTIATE_TEST_SUITE_P(
    Setups, FreeWideBodyTest,
    testing::Values(FreeBodyCase{"TheIssuesBoxOnTheGround", glm::vec3(4), 0.75f, 0, true, false},
                    FreeBodyCase{"BoxNearlyHeadOnOnTheGround", glm::vec3(4), 0.375f, 2.9f, true, false},
                    FreeBodyCase{"BoxOnTheGroundLaterInAStep", glm::vec3(4), 0.75f, 4.4f, true, false},
                    FreeBodyCase{"BoxOnAChildOnTheGround", glm::vec3(4), 0.75f, 7.7f, true, true},
                    FreeBodyCase{"BoxAtThePostsEdge", glm::vec3(4), 1.1f, 2.9f, false, false},
                    FreeBodyCase{"SmallBoxFloating", glm::vec3(2), 0.375f, 1.3f, false, false},
                    FreeBodyCase{"SmallBoxOnTheGround", glm::vec3(2), 0.375f, 4.4f, true, true},
                    FreeBodyCase{"PlankOnTheGround", {4, 1, 1}, 0.375f, 7.7f, true, true},
                    FreeBodyCase{"LongBoxOnTheGround", {6, 2, 2}, 0.375f, 6.1f, true, false},
                    FreeBodyCase{"LongBoxFloating", {6, 2, 2}, 0.375f, 2.9f, false, false}),
    CaseName<FreeBodyCase>);

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

struct RoadShot {
    const char* name;
    float gunHeight;
    glm::vec3 aim;  // a point 0.75 above the road, nothing on the way
};

void PrintTo(const RoadShot& c, std::ostream* os) { *os << c.name; }

class RoadShotTest : public PhysicsTest, public testing::WithParamInterface<RoadShot> {};

// The street's road is one box 1230 units long, and a player's bullet a 0.05 sphere flying ten times
// the distance to its aim point a second: aimed just above the road, it goes on into the road beyond
// the aim and must stop on it, wherever along the road it lands, its centre line included.
TEST_P(RoadShotTest, StopsOnTheStreetsLongRoad) {
    constexpr int kGround = 1;
    constexpr int kBullets = 4;
    engine::GameObject& road = Create("road");
    road.SetLayer(kGround);
    road.GetTransform().SetPosition({0, 0, 585});
    road.GetTransform().SetLocalScale({1, 1, 123});
    auto& box = road.AddComponent<engine::BoxCollider>();
    box.size = {10, 0.2f, 10};
    box.center = {0, -0.1f, 0};
    box.Refresh();
    const glm::vec3 gun(0, GetParam().gunHeight, 10);
    engine::GameObject& bullet = Ball("bullet", gun, 0.05f);
    bullet.SetLayer(kBullets);
    bullet.AddComponent<Listener>();
    engine::Rigidbody& body = BodyOf(bullet);
    body.SetMass(0.02f);
    body.SetUseGravity(false);
    body.AddForce((GetParam().aim - gun) * 10.0f, engine::ForceMode::VelocityChange);
    float lowest = gun.y;
    for (int step = 0; step < 50; ++step) {
        Steps(1);
        lowest = std::min(lowest, bullet.GetTransform().GetPosition().y);
    }
    EXPECT_THAT(Heard(), testing::ElementsAre("bullet:collision:road"));
    EXPECT_GT(lowest, 0.0f) << "the bullet went " << -lowest << " below the road's surface";
}

INSTANTIATE_TEST_SUITE_P(Shots, RoadShotTest,
                         testing::Values(RoadShot{"CloseOnTheCentreLine", 3.5f, {0, 0.75f, 13}},
                                         RoadShot{"FarOnTheCentreLine", 2.5f, {0, 0.75f, 40}},
                                         RoadShot{"FartherOnTheCentreLine", 1.5f, {0, 0.75f, 47}},
                                         RoadShot{"OffTheCentreLine", 2.5f, {1.3f, 0.75f, 25}},
                                         RoadShot{"NearTheEdge", 3.0f, {-3, 0.75f, 70}}),
                         CaseName<RoadShot>);

}  // namespace
}  // namespace physics_test
