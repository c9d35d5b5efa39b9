/*
 * Drives BossController by calling its hit, pick-up, throw, leap and step methods directly, and
 * runs the engine's clock for what takes time: the route, the win delay, the thrown crate's flight
 * and the camera shakes. The fixture builds the objects the boss refers to by scene path, and
 * Boss() adds the route and the boss itself. Results are read from the animator's parameters, the
 * health bar, the agent's destination, the crate, the camera, the haptic requests and
 * SpawnManager's static counters. No navigation runs, so a test that wants the boss to arrive
 * somewhere has to place it there.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/enemies/BossController.h"
#include "game/enemies/Bullet.h"
#include "game/flow/UIInstance.h"
#include "game/player/ThrowObject.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/support/CaseName.h"

namespace {

using engine::GameObject;

// A boss wired as the boss scene wires it, in front of a truck, with a route of `Waypoints` markers
// each holding a crate, a bar to fill, a win panel and a main camera to shake.
class BossControllerTest : public enemy_fixture::EnemyTest {
protected:
    BossControllerTest() {
        auto& ui = Create("ui");
        // Off until winpanel is set, so that UIInstance becomes active with its reference in
        // place. The panel's own flag stays off when its parent is switched back on, which is why
        // WinShown() starts false.
        ui.SetActive(false);
        Create("won", &ui.GetTransform()).SetActive(false);
        Set(ui.AddComponent<UIInstance>(), "winpanel", "/ui/won");
        ui.SetActive(true);
        Create("bar").AddComponent<engine::Image>();
        auto& view = Create("Main Camera");
        view.tag = "MainCamera";
        view.AddComponent<engine::Camera>();
        truck = &Truck({0, 0, 0});
        engine::LoadSite site = engine::LoadSite::InMemory();
        // One state and no transitions: nothing here consumes a trigger, so one the boss sets
        // stays set for GetTrigger to read. A test that wants to see the same trigger set twice
        // has to reset it in between.
        animation = engine::ParseController(engine::Json::parse(R"({
            "parameters": [{"name": "Run", "type": "bool"}, {"name": "Jump", "type": "trigger"},
                           {"name": "Death", "type": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})"),
                                            {}, site);
        EXPECT_TRUE(animation) << site.Error();
    }

    // A boss at `position` with a route through `points`; switched on unless told otherwise.
    BossController& Boss(glm::vec3 position, std::vector<glm::vec3> points, bool enable = true) {
        // The route, the boss and its hand are found by fixed paths, so a second call in one test
        // would create a second /Route and /Boss and leave those paths ambiguous.
        auto& route = Create("Route");
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto& point = Create("Point " + std::to_string(i), &route.GetTransform());
            point.GetTransform().SetPosition(points[i]);
            auto& crate = Create("Crate", &point.GetTransform());
            crate.GetTransform().SetLocalPosition({0, 0.5f, -2});
            crate.AddComponent<engine::MeshRenderer>().SetMesh(engine::SharedPrimitive("Box"));
            Set(point.AddComponent<Waypoint>(), "throwObject", "/Route/Point " + std::to_string(i) + "/Crate");
        }
        auto& object = Create("Boss");
        // Kept off while the components are added and wired, because enabling the boss starts the
        // two-second wait before its route; the route and the truck must be known by then.
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::Animator>().SetController(animation);
        object.AddComponent<engine::NavAgent>();
        Create("Hand", &object.GetTransform()).GetTransform().SetLocalPosition({1, 4, 0.5f});
        BossController& boss = object.AddComponent<BossController>();
        Set(boss, "pointsParent", "/Route");
        Set(boss, "player", "/Truck");
        Set(boss, "pickPoint", "/Boss/Hand");
        Set(boss, "healthImage", "/bar");
        object.SetActive(enable);
        return boss;
    }

    // Returns the collider because that is what OnTriggerEnter takes. A bullet that strikes is
    // switched off, so each shot uses a new one.
    engine::Collider& NewBullet() {
        auto& bullet = Create("bullet");
        bullet.AddComponent<Bullet>();
        return bullet.AddComponent<engine::SphereCollider>();
    }
    static engine::Animator& Anim(const BossController& boss) { return *boss.GetComponent<engine::Animator>(); }
    static float Fill() { return At("/bar").GetComponent<engine::Image>()->fillAmount; }
    static bool WinShown() { return At("/ui/won").IsActiveSelf(); }
    static std::size_t Haptics(engine::HapticType type) {
        std::size_t played = 0;
        for (const auto& request : engine::Haptics::Current().Requests()) played += request.type == type;
        return played;
    }

    PlayerTruck* truck;
    std::shared_ptr<engine::AnimatorController> animation;
};

// Health starts at 250 and a bullet takes 1: after 125 shots the bar shows 125 / 250 = 0.5, after
// 249 one point is left and Death is not yet set, and the 250th brings both health and bar to 0.
TEST_F(BossControllerTest, FallsAtTheTwoHundredFiftiethBulletWithTheBarAtHalfAfter125) {
    BossController& boss = Boss({0, 0, 40}, {{0, 0, 30}});
    EXPECT_EQ(SpawnManager::spawnedCityzens, 1) << "the boss counts as the level's one citizen";
    for (int shot = 0; shot < 125; ++shot) boss.OnTriggerEnter(NewBullet());
    EXPECT_FLOAT_EQ(boss.health, 125.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_EQ(BloodSpilt(), 125);
    for (int shot = 125; shot < 249; ++shot) boss.OnTriggerEnter(NewBullet());
    EXPECT_FALSE(Anim(boss).GetTrigger("Death"));
    engine::Collider& last = NewBullet();
    boss.OnTriggerEnter(last);
    EXPECT_FALSE(last.GetGameObject().IsActiveSelf()) << "a bullet that strikes the boss is used up";
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_TRUE(Anim(boss).GetTrigger("Death"));
    EXPECT_EQ(SpawnManager::alivedCityzens, 1);
    EXPECT_FLOAT_EQ(boss.GetComponent<engine::NavAgent>()->speed, 0.0f);
    // The two runs close in on the delay from both sides: the panel is still hidden at 2.95 s and
    // open at 3.05 s.
    engine.RunFor(2.95);
    EXPECT_FALSE(WinShown());
    engine.RunFor(0.1);
    EXPECT_TRUE(WinShown()) << "the win opens three seconds after the fall";
}

TEST_F(BossControllerTest, ABulletAfterTheDefeatOrAnythingButABulletPassesThrough) {
    BossController& boss = Boss({0, 0, 40}, {{0, 0, 30}});
    auto& crate = Create("crate").AddComponent<engine::SphereCollider>();
    boss.OnTriggerEnter(crate);
    EXPECT_TRUE(crate.GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(boss.health, 250.0f);
    // Leaves one point, so that a single bullet brings the defeat instead of 250.
    boss.health = 1.0f;
    boss.OnTriggerEnter(NewBullet());
    // Read after the fatal hit, which spills blood of its own; only the late bullet could raise
    // the count from here.
    const int blood = BloodSpilt();
    engine::Collider& late = NewBullet();
    boss.OnTriggerEnter(late);
    EXPECT_TRUE(late.GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(boss.health, 0.0f);
    EXPECT_EQ(BloodSpilt(), blood);
    EXPECT_EQ(SpawnManager::alivedCityzens, 1) << "counted once";
}

// The defeat stops the truck in the same moment, even while it drives.
TEST_F(BossControllerTest, TheDefeatStopsTheTruckAtOnce) {
    truck->speed = 500.0f;
    BossController& boss = Boss({0, 0, 40}, {{0, 0, 30}});
    engine.RunFor(0.5);
    // Without a truck that is really moving, the zero velocity checked at the end would prove
    // nothing.
    ASSERT_GT(truck->GetComponent<engine::Rigidbody>()->GetVelocity().z, 5.0f);
    boss.health = 1.0f;
    boss.OnTriggerEnter(NewBullet());
    EXPECT_FLOAT_EQ(truck->speed, 0.0f);
    // The speed setting drops within the call itself, while the body's velocity is checked after a
    // little simulated time.
    engine.RunFor(0.05);
    EXPECT_FLOAT_EQ(truck->GetComponent<engine::Rigidbody>()->GetVelocity().z, 0.0f);
}

TEST_F(BossControllerTest, LeapsAtTheFirstCheckWhenItStartsWithinAUnitOfItsFirstWaypoint) {
    BossController& near = Boss({0, 0, 30.5f}, {{0, 0, 30}});
    engine.RunFor(1.99);
    EXPECT_FALSE(Anim(near).GetBool("Run")) << "the route starts two seconds after enabling";
    engine.RunFor(0.24);
    EXPECT_TRUE(Anim(near).GetBool("Run"));
    EXPECT_FALSE(Anim(near).GetTrigger("Jump"));
    engine.RunFor(0.04);
    EXPECT_TRUE(Anim(near).GetTrigger("Jump"));
}

// From (0, 0, 40) to (2, 0, 30) is about 10.2 units, and nothing moves the boss here, so the
// distance checks made by 3 s find it out of reach and the first waypoint stays the destination.
TEST_F(BossControllerTest, AFarBossHeadsForItsFirstWaypointWithoutLeaping) {
    BossController& far = Boss({0, 0, 40}, {{2, 0, 30}, {-2, 0, 20}});
    engine.RunFor(3.0);
    EXPECT_TRUE(Anim(far).GetBool("Run"));
    EXPECT_FALSE(Anim(far).GetTrigger("Jump"));
    EXPECT_EQ(far.GetComponent<engine::NavAgent>()->GetDestination(), glm::vec3(2, 0, 30));
}

// The route never reads past its last waypoint: the boss stays there and stops running.
TEST_F(BossControllerTest, TheRouteEndsAtItsLastWaypoint) {
    BossController& boss = Boss({0, 0, 30}, {{0, 0, 30}, {0, 0, 20}});
    engine::NavAgent& agent = *boss.GetComponent<engine::NavAgent>();
    // 2.3 s covers the wait and the first distance check, where the boss leaps because it stands
    // on its first waypoint; 6 s more outlast the pause that follows the leap.
    engine.RunFor(2.3 + 6.0);
    EXPECT_EQ(agent.GetDestination(), glm::vec3(0, 0, 20)) << "the next waypoint after the pause";
    // Still set from the first leap; cleared so that the check below can only see the leap at the
    // second waypoint.
    Anim(boss).ResetTrigger("Jump");
    boss.GetTransform().SetPosition({0, 0, 20.5f});  // arrived: no navigation runs here
    engine.RunFor(0.3);
    EXPECT_TRUE(Anim(boss).GetTrigger("Jump"));
    engine.RunFor(6.0);
    EXPECT_FALSE(Anim(boss).GetBool("Run"));
    EXPECT_EQ(agent.GetDestination(), glm::vec3(0, 0, 20));
    // The route's routine must have ended, not be left waiting for a waypoint after the last.
    EXPECT_EQ(boss.RunningRoutineCount(), 0);
}

// Picked up into the hand, then thrown in 0.8 s at 4 units ahead of and 1 above where the truck
// was at the throw: a truck that has driven on is not followed.
TEST_F(BossControllerTest, TheThrowFliesToWhereTheTruckWasPlusFourAheadAndOneUp) {
    BossController& boss = Boss({0, 0, 30}, {{0, 0, 30}});
    GameObject& crate = At("/Route/Point 0/Crate");
    engine::Transform& hand = At("/Boss/Hand").GetTransform();
    // Called without running the route first: the crate taken is the one at the first waypoint.
    boss.PickUpObject();
    EXPECT_EQ(crate.GetTransform().GetParent(), &hand);
    EXPECT_LT(glm::distance(crate.GetTransform().GetPosition(), hand.GetPosition()), 1e-4f);
    truck->GetTransform().SetPosition({1, 0, 5});
    engine.RunFor(0.1);
    // Read just before the throw, since the truck may have shifted during the 0.1 s. A truck at
    // exactly (1, 0, 5) would give an aim of (1, 1, 9).
    const glm::vec3 aim = truck->GetTransform().GetPosition() + glm::vec3(0, 1, 4);
    boss.Throw();
    EXPECT_EQ(crate.GetTransform().GetParent(), nullptr);
    // The crate was set up with only a renderer, so the collider, the heavy body and the
    // ThrowObject checked here all come from the pick-up and the throw.
    const auto* hull = crate.GetComponent<engine::MeshCollider>();
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->vertices.size(), engine::SharedPrimitive("Box")->vertices.size());
    EXPECT_FLOAT_EQ(crate.GetComponent<engine::Rigidbody>()->GetMass(), 5000.0f);
    EXPECT_NE(crate.GetComponent<ThrowObject>(), nullptr);
    // Gone from where it was: the throw flies on to its aim all the same (a truck in its way would
    // break it apart).
    truck->GetTransform().SetPosition({30, 0, 5});
    // Half of the 0.8 s flight; the second 0.4 s below brings the crate to its end.
    engine.RunFor(0.4);
    EXPECT_GT(glm::distance(crate.GetTransform().GetPosition(), aim), 3.0f) << "still on its way";
    engine.RunFor(0.4);
    const glm::vec3 landed = crate.GetTransform().GetPosition();
    EXPECT_NEAR(landed.x, aim.x, 0.01f);
    EXPECT_NEAR(landed.z, aim.z, 0.01f);
    EXPECT_NEAR(landed.y, aim.y, 0.3f) << "gravity acts on it from the end of its flight";
}

TEST_F(BossControllerTest, ItsLeapAndItsStepsShakeTheCameraAndTheDevice) {
    BossController& boss = Boss({0, 0, 30}, {{0, 0, 30}});
    engine::Transform& view = At("/Main Camera").GetTransform();
    boss.Jump();
    EXPECT_EQ(Haptics(engine::HapticType::Medium), 1u);
    engine.RunFor(0.1);
    EXPECT_GT(glm::length(view.GetEulerAngles()), 0.01f);
    // Lets time pass between the two calls, because a step during the leap's shake would play its
    // haptic but start no shake of its own.
    engine.RunFor(0.15);
    boss.Step();
    EXPECT_EQ(Haptics(engine::HapticType::Light), 1u);
    engine.RunFor(0.2);
    const glm::quat rest = view.GetRotation();
    // The camera starts unrotated, so its rest is the identity, where w is 1 or, for the same
    // rotation, −1. As w is the cosine of half the angle, 0.99999 allows about half a degree.
    EXPECT_GT(std::abs(rest.w), 0.99999f) << "every shake ends where the camera was";
}

// Holds the two calls as member pointers, so one test body can run them in any order. PrintTo
// makes gtest name the case instead of dumping the struct's bytes.
struct ShakeOverShake {
    const char* name;
    void (BossController::*first)();
    void (BossController::*second)();
    friend void PrintTo(const ShakeOverShake& c, std::ostream* out) { *out << c.name; }
};

// The fixture already derives from gtest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BossShakeTest : public BossControllerTest, public ::testing::WithParamInterface<ShakeOverShake> {};

// A shake started over another would take the shaken pose for the camera's rest; the second call
// still plays its haptic, but the camera keeps the one shake it has.
TEST_P(BossShakeTest, ALeapOrAStepDuringAShakeStartsNoSecondOne) {
    BossController& boss = Boss({0, 0, 30}, {{0, 0, 30}});
    engine::Transform& view = At("/Main Camera").GetTransform();
    (boss.*GetParam().first)();
    // Short enough that the first shake is still running when the second call comes.
    engine.RunFor(0.05);
    (boss.*GetParam().second)();
    EXPECT_EQ(engine::Haptics::Current().Requests().size(), 2u);
    // Kill returns how many tweens it ended on the camera, so it serves as the count; a second
    // shake would make it 2.
    EXPECT_EQ(engine::Tween::Kill(view), 1) << "shakes running on the camera";
}

// The four ordered pairs of leap and step, since either may be running when either is called.
INSTANTIATE_TEST_SUITE_P(Table, BossShakeTest,
                         ::testing::Values(ShakeOverShake{"a step during a leap", &BossController::Jump, &BossController::Step},
                                           ShakeOverShake{"a leap during a step", &BossController::Step, &BossController::Jump},
                                           ShakeOverShake{"a leap during a leap", &BossController::Jump, &BossController::Jump},
                                           ShakeOverShake{"a step during a step", &BossController::Step, &BossController::Step}),
                         testing_support::CaseName());

// Built by hand because Boss() would give it a route; its path references stay unset. Three
// seconds is past the moment a route would start, so Run being off means that none did.
TEST_F(BossControllerTest, ABossWithoutARouteSaysSoAndStandsStill) {
    auto& object = Create("Lone Boss");
    object.SetActive(false);
    object.AddComponent<engine::Animator>().SetController(animation);
    object.AddComponent<engine::NavAgent>();
    BossController& boss = object.AddComponent<BossController>();
    object.SetActive(true);
    engine.RunFor(3.0);
    EXPECT_FALSE(Anim(boss).GetBool("Run"));
    // Stops the test on an empty log, where back() below would be undefined.
    ASSERT_FALSE(engine::Log::Lines().empty());
    EXPECT_NE(engine::Log::Lines().back().find("BossController on 'Lone Boss': no Waypoint"), std::string::npos);
}

}  // namespace
