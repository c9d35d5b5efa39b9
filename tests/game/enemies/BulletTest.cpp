/*
 * Checks a bullet's flight, its fire, its turn and its end on a wall, and then the flag switching
 * of the weapon's animation controller. The flight tests build a bullet with MakeBullet, call
 * Shoot with an aim point and read the transform after a known number of physics steps. The weapon
 * tests need no physics: they call the controller directly and read the animator's flags back.
 * Time scale and step length are global engine settings, so SlowMotion has to run before the shot
 * that it is meant to affect.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerParser.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/RegisterGameTypes.h"
#include "game/enemies/AnimationController.h"
#include "game/enemies/Bullet.h"
#include "game/world/ParticleHolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TemplateFixture.h"

namespace {

using glm::vec3;

class BulletTest : public testing_support::EngineTest {
protected:
    BulletTest() {
        RegisterGameTypes();
        engine.AddSystem<engine::PhysicsSystem>();
        auto& effects = Create("effects");
        effects.SetActive(false);
        // The fire template is in place before the holder is switched on, and the holder before
        // any bullet is shot, since a shot bullet carries a copy of this fire.
        effects.AddComponent<ParticleHolder>()._fire = fire.Write("Fire", R"({"name": "Fire"})");
        effects.SetActive(true);
    }

    Bullet& MakeBullet(float force) {
        auto& object = Create("bullet");
        object.SetActive(false);
        object.AddComponent<engine::SphereCollider>().radius = 0.05f;
        auto& body = object.AddComponent<engine::Rigidbody>();
        // With gravity and drag off the bullet keeps a straight line and a constant speed, so
        // distance grows evenly with the steps. It also means that gravity found on later was
        // switched on by the hit.
        body.SetUseGravity(false);
        body.SetDrag(0.0f);
        auto& bullet = object.AddComponent<Bullet>();
        bullet.force = force;
        object.SetActive(true);
        return bullet;
    }
    // Slow motion as the aiming controller sets it: the step shrinks with the time scale.
    static void SlowMotion(float scale) {
        engine::Time::timeScale = scale;
        engine::Time::fixedDeltaTime = 0.02f * scale;
    }

    testing_support::TemplateFolder fire;
};

struct FlightCase {
    float distance;
    float timeScale;
    // GoogleTest calls this to describe the case in its output, instead of dumping the bytes of
    // the struct.
    friend void PrintTo(const FlightCase& c, std::ostream* out) { *out << c.distance << " units at scale " << c.timeScale; }
};

class BulletFlight : public BulletTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BulletFlight, ArrivesAfterATenthOfARealSecondWithForceTen) {
    SlowMotion(GetParam().timeScale);
    Bullet& bullet = MakeBullet(10.0f);
    const float distance = GetParam().distance;
    bullet.Shoot({0, 0, distance}, nullptr);
    // Frames of one physics step each: 0.02 s of real time.
    const double frame = 0.02;
    // Five frames make the tenth of a second, so four cover 80% of the way: 40 of 50 units, give
    // or take 0.5. At scale 0.2 a frame holds 0.004 s of game time, still one step, so the bullet
    // must go five times faster in game time to arrive on the same frame.
    for (int step = 0; step < 4; ++step) engine.Frame(frame);
    EXPECT_NEAR(bullet.GetTransform().GetPosition().z, distance * 0.8f, distance * 0.01f);
    engine.Frame(frame);
    EXPECT_NEAR(bullet.GetTransform().GetPosition().z, distance, distance * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, BulletFlight,
                         ::testing::Values(FlightCase{5, 1}, FlightCase{50, 1}, FlightCase{5, 0.2f}, FlightCase{50, 0.2f}));

TEST_F(BulletTest, CarriesAFireThatTravelsWithIt) {
    Bullet& bullet = MakeBullet(10.0f);
    bullet.Shoot({0, 0, 20}, nullptr);
    ASSERT_EQ(bullet.GetTransform().GetChildCount(), 1);
    engine.RunFor(0.05);
    EXPECT_EQ(bullet.GetTransform().GetChild(0).GetPosition(), bullet.GetTransform().GetPosition());
}

TEST_F(BulletTest, IsTurnedTowardsItsAimWithItsModelAxisAlongTheFlight) {
    Bullet& bullet = MakeBullet(10.0f);
    bullet.Shoot({10, 0, 0}, nullptr);
    const vec3 along = bullet.GetTransform().GetUp();  // the model's length after the extra quarter turn
    // The absolute value accepts the axis pointing either way along the flight, since only the
    // line matters here.
    EXPECT_NEAR(std::abs(along.x), 1.0f, 1e-3f);
}

TEST_F(BulletTest, HittingSomethingSolidTurnsItIntoFallingDebris) {
    auto& wall = Create("wall");
    wall.SetActive(false);
    wall.GetTransform().SetPosition({0, 0, 10});
    wall.AddComponent<engine::BoxCollider>().size = {4, 4, 0.5f};
    wall.SetActive(true);
    Bullet& bullet = MakeBullet(10.0f);
    engine::Ref<Bullet> alive = bullet;
    // The body is fetched before the shot because the Bullet is gone after the hit, while its
    // object and Rigidbody live on.
    engine::Rigidbody& body = *bullet.GetComponent<engine::Rigidbody>();
    bullet.Shoot({0, 0, 20}, nullptr);
    // Twenty units in 0.1 s is 4 units per 0.02 s step, so step ends fall at 8 and 12, on either
    // side of a wall 0.5 thick at 10. The hit therefore has to be found along the path, not just
    // at the step ends.
    engine.RunFor(0.2);
    EXPECT_FALSE(alive) << "the Bullet component removes itself";
    EXPECT_TRUE(body.GetUseGravity());
    EXPECT_LT(body.GetPosition().z, 10.0f) << "stopped by the wall, not through it";
}

// Records the weapon's two flags as the controller sets them.
class WeaponTest : public testing_support::EngineTest {
protected:
    WeaponTest() {
        RegisterGameTypes();
        auto& weapon = Create("weapon");
        animator = &weapon.AddComponent<engine::Animator>();
        engine::LoadSite site = engine::LoadSite::InMemory();
        auto flags = engine::ParseController(
            engine::Json::parse(R"({"parameters": [{"name": "Shoot", "type": "bool"}, {"name": "Down", "type": "bool"}],
                                    "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})"),
            {}, site);
        EXPECT_TRUE(flags) << site.Error();
        animator->SetController(flags);
        controller = &weapon.AddComponent<AnimationController>();
        engine::LoadContext load;
        const auto* field = engine::TypeRegistry::Instance().Find<AnimationController>()->FindField("anim");
        // The resolver ignores the path and hands over the weapon itself, so the field loads
        // without a lookup in the scene. An empty result from load means success.
        load.resolve = [&](const std::string&, const engine::LoadContext::Assign& assign) { return assign(weapon); };
        EXPECT_FALSE(field->load(*controller, "/weapon", load));
    }
    std::pair<bool, bool> Flags() const { return {animator->GetBool("Shoot"), animator->GetBool("Down")}; }

    engine::Animator* animator;
    AnimationController* controller;
};

TEST_F(WeaponTest, ShootAndDownAlternate) {
    controller->Down();  // before any shot: nothing changes
    EXPECT_EQ(Flags(), std::make_pair(false, false));
    controller->Shoot();
    EXPECT_EQ(Flags(), std::make_pair(true, false));
    // Clearing the flag by hand makes a repeated set visible, and shows that the controller
    // remembers the shot itself rather than reading the animator.
    animator->SetBool("Shoot", false);  // a second Shoot without Down must not set it again
    controller->Shoot();
    EXPECT_EQ(Flags(), std::make_pair(false, false));
    controller->Down();
    EXPECT_EQ(Flags(), std::make_pair(false, true));
}

}  // namespace
