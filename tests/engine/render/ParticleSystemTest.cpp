/*
 * Runs particle systems inside a test engine and checks how many particles exist, where they are
 * and how they look after a known stretch of simulated time. Each test sets up an emitter, steps
 * the engine, then reads the component back. Settings are written after the component is added but
 * before the first step, which is when emission begins. Many tests use zero speed, zero radius or
 * a long lifetime to leave one effect at a time to measure.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

// Frames of 1/60 s; rates of 60 per second emit exactly one particle a frame.
class ParticleSystemTest : public testing_support::EngineTest {
protected:
    ParticleSystemTest() { engine.AddSystem<engine::ParticleSimulation>(); }

    // Both ends of the lifetime range get the same value, so every particle lives equally long and
    // the counts can be predicted. The rate defaults to 0, which leaves bursts or distance as the
    // source of particles.
    ParticleSystem& System(float rate = 0.0f, float lifetime = 1.0f) {
        auto& system = Create("Particles").AddComponent<ParticleSystem>();
        system.rateOverTime = rate;
        system.startLifetime = {lifetime, lifetime};
        return system;
    }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeThenIsGone) {
    ParticleSystem& system = System(0.0f, 0.5f);
    system.bursts = {{0.0f, 25}};
    system.looping = false;
    // Emission ends long before the particles do, so IsAlive at the end depends on the particles
    // having died.
    system.duration = 0.1f;
    engine.Step();
    EXPECT_EQ(system.GetParticleCount(), 25);
    // The first step plus 0.4 s makes about 0.42 s, short of the 0.5 s lifetime; another 0.15 s
    // brings it to about 0.57 s, past it.
    engine.RunFor(0.4);
    EXPECT_EQ(system.GetParticleCount(), 25);
    engine.RunFor(0.15);
    EXPECT_EQ(system.GetParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndTheOldestDieFirst) {
    ParticleSystem& system = System(60.0f, 0.5f);
    engine.Step(10);
    EXPECT_EQ(system.GetParticleCount(), 10);
    engine.Step(50);  // one second: the first particles died at half a second
    // Births and deaths balance at rate times lifetime: 60 * 0.5 = 30.
    EXPECT_EQ(system.GetParticleCount(), 30);
    for (const auto& particle : system.GetParticles()) EXPECT_LT(particle.age, 0.5f);
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEachCycleAndOneShotStopsEmitting) {
    for (const bool looping : {true, false}) {
        // The 10 s lifetime outlasts the 3 s run, so the count is everything ever emitted.
        ParticleSystem& system = System(0.0f, 10.0f);
        system.duration = 1.0f;
        system.looping = looping;
        system.bursts = {{0.25f, 4}};
        engine.RunFor(3.0);
        // With a cycle of 1 s the burst fires at 0.25, 1.25 and 2.25 s, giving 3 * 4 = 12; a
        // one-shot fires once and gives 4.
        EXPECT_EQ(system.GetParticleCount(), looping ? 12 : 4) << (looping ? "looping" : "one-shot");
        EXPECT_EQ(system.IsPlaying(), looping);
        Destroy(system.GetGameObject());
        engine.Step();
    }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ParticleSystem& system = System(60.0f, 100.0f);
    // Uncapped, one second would give 15 + 60 = 75 particles, and none die within it. The burst
    // fits under the cap and the rate can add just 5 more.
    system.maxParticles = 20;
    system.bursts = {{0.0f, 15}};
    engine.RunFor(1.0);
    EXPECT_EQ(system.GetParticleCount(), 20);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeNothingHappensUntilPlay) {
    auto& object = Create("Idle");
    // The object is inactive while the component is added, so playOnAwake can be cleared before
    // activation would start the system.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.rateOverTime = 60.0f;
    object.SetActive(true);
    engine.Step(5);
    EXPECT_EQ(system.GetParticleCount(), 0);
    system.Play();
    engine.Step(5);
    EXPECT_EQ(system.GetParticleCount(), 5);
    system.Stop();
    engine.Step(5);
    EXPECT_EQ(system.GetParticleCount(), 5) << "stopping ends emission, not the particles";
}

// What should be left once a stop action has run. The activeAfter value is looked at only if the
// object still exists.
struct StopCase {
    const char* name;
    engine::ParticleStopAction action;
    bool activeAfter;
    bool aliveAfter;
};
void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.name; }

// The base fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ParticleStopActionTest : public ParticleSystemTest, public testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStopActionTest, RunsOnceTheLastParticleOfAOneShotDies) {
    ParticleSystem& system = System(0.0f, 0.5f);
    system.looping = false;
    system.duration = 0.2f;
    system.bursts = {{0.0f, 3}};
    system.stopAction = GetParam().action;
    // The Ref turns false once its object is destroyed. From here on the test goes through it and
    // not through system, which would dangle in the Destroy case.
    engine::Ref<engine::GameObject> object(system.GetGameObject());
    // Emission is over at 0.2 s, yet at 0.45 s the action must not have run, because the particles
    // live until 0.5 s. The next 0.1 s takes it past that point.
    engine.RunFor(0.45);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->IsActiveSelf()) << "particles are still alive";
    engine.RunFor(0.1);
    EXPECT_EQ(static_cast<bool>(object), GetParam().aliveAfter);
    if (object) {
        EXPECT_EQ(object->IsActiveSelf(), GetParam().activeAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopActionTest,
                         testing::Values(StopCase{"None", engine::ParticleStopAction::None, true, true},
                                         StopCase{"Disable", engine::ParticleStopAction::Disable, false, true},
                                         StopCase{"Destroy", engine::ParticleStopAction::Destroy, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesFollowIt) {
    for (const auto space : {engine::ParticleSpace::World, engine::ParticleSpace::Local}) {
        ParticleSystem& system = System(0.0f, 10.0f);
        system.simulationSpace = space;
        // Without speed or radius the particle is born exactly at the emitter and stays there, so
        // any shift seen comes from the simulation space.
        system.startSpeed = {0.0f, 0.0f};
        system.shapeRadius = 0.0f;
        system.bursts = {{0.0f, 1}};
        system.GetTransform().SetPosition({5, 0, 0});
        engine.Step();
        ASSERT_EQ(system.GetParticleCount(), 1);
        // No step follows this move. A local particle is placed by the emitter's present transform
        // and reads z = 10 at once, while a world particle keeps the z = 0 it was born with.
        system.GetTransform().SetPosition({5, 0, 10});
        const glm::vec3 seen = system.WorldPositionOf(system.GetParticles().front());
        EXPECT_NEAR(seen.z, space == engine::ParticleSpace::World ? 0.0f : 10.0f, 1e-4f);
        Destroy(system.GetGameObject());
        engine.Step();
    }
}

// A trail: particles per unit travelled, evenly spaced along the path however the frames cut it.
TEST_F(ParticleSystemTest, DistanceRateLaysParticlesEvenlyAlongThePathTravelled) {
    ParticleSystem& system = System(0.0f, 10.0f);
    system.rateOverDistance = 2.0f;
    system.startSpeed = {0.0f, 0.0f};
    system.shapeRadius = 0.0f;
    engine.Step(3);
    EXPECT_EQ(system.GetParticleCount(), 0) << "standing still lays nothing";

    // At two a unit the spacing is 0.5. The move to 2.25 lays 4 particles and carries 0.25 over;
    // 5.0 brings the total to 10; 5.1 adds none; 6.0 adds those at 5.5 and 6.0, making 12.
    // Dropping the remainder between frames would break the even spacing.
    for (const float z : {2.25f, 5.0f, 5.1f, 6.0f}) {
        system.GetTransform().SetPosition({0, 0, z});
        engine.Step();
    }
    ASSERT_EQ(system.GetParticleCount(), 12) << "six units at two a unit";
    for (int k = 0; k < 12; ++k) {
        const glm::vec3 at = system.WorldPositionOf(system.GetParticles()[static_cast<std::size_t>(k)]);
        // Particles are stored in order of birth, so index k lies at 0.5 * (k + 1).
        EXPECT_NEAR(at.z, 0.5f * static_cast<float>(k + 1), 1e-4f) << "particle " << k;
    }

    system.Stop();
    // If this jump of 44 units were counted, it would lay 88 more particles.
    system.GetTransform().SetPosition({0, 0, 50});
    engine.Step();
    system.Play();
    engine.Step();
    EXPECT_EQ(system.GetParticleCount(), 12) << "neither a move while stopped nor a new start lays a trail";
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownInTheWorldAndColourAndSizeFollowTheirLife) {
    ParticleSystem& system = System(0.0f, 1.0f);
    system.startSpeed = {0.0f, 0.0f};
    system.gravityModifier = 1.0f;
    system.simulationSpace = engine::ParticleSpace::Local;
    system.GetTransform().SetEulerAngles({180, 0, 0});  // upside down: local down is world up
    system.startColor = {1, 0, 0, 1};
    system.endColor = {0, 0, 1, 0};
    system.startSize = {2.0f, 2.0f};
    system.sizeOverLife = {1.0f, 0.0f};
    system.bursts = {{0.0f, 1}};
    engine.Step();
    engine.RunFor(0.5);
    const auto& particle = system.GetParticles().front();
    // Gravity has to be turned into the emitter's space first. Applied straight to local y, the
    // flipped emitter would show the particle rising.
    EXPECT_LT(system.WorldPositionOf(particle).y, -1.0f);
    // The lifetime is 1 s, so age equals the fraction of life spent. At age 0.5 red is 0.5 and the
    // size is 2 * 0.5 = 1.
    EXPECT_NEAR(system.ColorOf(particle).r, 1.0f - particle.age, 1e-4f);
    EXPECT_NEAR(system.SizeOf(particle), 2.0f * (1.0f - particle.age), 1e-4f);
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffClearsItAndOnAgainReplays) {
    ParticleSystem& system = System(60.0f, 5.0f);
    engine.Step(10);
    system.GetGameObject().SetActive(false);
    EXPECT_EQ(system.GetParticleCount(), 0);
    engine.Step(5);
    system.GetGameObject().SetActive(true);
    engine.Step(3);
    // Only the three new frames count: the ten earlier particles were cleared and the five frames
    // while inactive emitted nothing.
    EXPECT_EQ(system.GetParticleCount(), 3);
}

}  // namespace
