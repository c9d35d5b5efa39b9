/*
 * Drives a simulated car with AiDriver beside a pacing truck and measures how well it holds its
 * lane, keeps level and stays upright, then how it stops once its driver and controller are
 * disabled. The fixture lays a straight road and a truck; Car assembles a complete vehicle aimed
 * at that truck. The physics tests run in simulated time and sample the result. A separate test
 * checks the distance arithmetic of RoadLine without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/AiDriver.h"
#include "engine/vehicle/RoadLine.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/support/EngineFixture.h"

namespace {

using glm::vec3;

// Moves along +Z at a fixed speed, as the player's truck does.
class Pacer : public engine::Behaviour {
public:
    float speed = 8.0f;
    void Update() override {
        // The position is set directly and the truck gets no rigid body, so nothing slows it: a
        // minute at 8 covers 480 units.
        GetTransform().SetPosition(GetTransform().GetPosition() + vec3(0, 0, speed * engine::Time::deltaTime));
    }
};

class AiDriverTest : public testing_support::EngineTest {
protected:
    AiDriverTest() {
        engine.AddSystem<engine::PhysicsSystem>();
        // Built inactive and switched on once set up, as a loaded scene is.
        auto& road = Create("road");
        road.SetActive(false);
        // The box is 1 high and centred at -0.5, so its top is at y = 0. Along z it covers 500 ±
        // 600, from -100 to 1100, which leaves room for the whole run.
        road.GetTransform().SetPosition({0, -0.5f, 500});
        road.AddComponent<engine::BoxCollider>().size = {10, 1, 1200};
        road.SetActive(true);
        truck = &Create("truck").AddComponent<Pacer>();
    }

    // A 1.2-tonne car on four wheels, its body riding clear of the road.
    engine::GameObject& Car(vec3 at, float lane) {
        auto& car = Create("car");
        // Stays inactive until the wheels, controller and driver are in place, so nothing starts
        // on a half-built car.
        car.SetActive(false);
        car.GetTransform().SetPosition(at);
        car.AddComponent<engine::BoxCollider>().size = {1.8f, 0.8f, 4.0f};
        auto& body = car.AddComponent<engine::Rigidbody>();
        body.SetMass(1200.0f);
        body.SetDrag(0.05f);  // air; rolling resistance in the wheels does the rest
        body.SetAngularDrag(1.0f);
        for (float x : {-0.85f, 0.85f})
            for (float z : {-1.3f, 1.3f}) {
                auto& wheel = Create("wheel", &car.GetTransform());
                wheel.GetTransform().SetLocalPosition({x, -0.3f, z});
                wheel.AddComponent<engine::WheelCollider>();
            }
        car.AddComponent<engine::VehicleController>();
        auto& driver = car.AddComponent<engine::AiDriver>();
        driver.target = &truck->GetTransform();
        driver.lane = lane;
        car.SetActive(true);
        return car;
    }

    Pacer* truck;
};

TEST_F(AiDriverTest, ChasesInItsLaneBesideTheTruckForAMinute) {
    auto& car = Car({3, 0.9f, 0}, 3.0f);
    float worstLane = 0.0f, worstGap = 0.0f, lowestUp = 1.0f;
    // 120 samples of half a second make the minute. Extremes between two samples are not seen.
    for (int halfSecond = 0; halfSecond < 120; ++halfSecond) {
        engine.RunFor(0.5);
        const vec3 p = car.GetTransform().GetPosition();
        lowestUp = std::min(lowestUp, car.GetTransform().GetUp().y);
        // The road reaches x = 5 and the car is 0.9 wide on each side, so at 4 its flank is at
        // 4.9, just inside the edge.
        ASSERT_LT(std::abs(p.x), 4.0f) << "left the road at " << halfSecond * 0.5 << " s";
        // The road and tilt checks come before this, so they hold from the start; only lane and
        // gap wait.
        if (halfSecond < 30) continue;  // fifteen seconds to get up to speed and settle beside it
        worstLane = std::max(worstLane, std::abs(p.x - 3.0f));
        worstGap = std::max(worstGap, std::abs(p.z - truck->GetTransform().GetPosition().z));
    }
    EXPECT_LT(worstLane, 0.5f);
    EXPECT_LT(worstGap, 2.0f);
    // The y of the up vector is the cosine of the tilt, so 0.95 allows about 18 degrees.
    EXPECT_GT(lowestUp, 0.95f) << "the car tipped";
}

TEST_F(AiDriverTest, WithDriverAndControllerDisabledTheCarRollsToAStop) {
    auto& car = Car({3, 0.9f, 0}, 3.0f);
    engine.RunFor(15.0);
    auto& body = *car.GetComponent<engine::Rigidbody>();
    // Without this, a car that never got going would pass the stopping check.
    ASSERT_GT(glm::length(body.GetVelocity()), 6.0f);
    car.GetComponent<engine::AiDriver>()->SetEnabled(false);
    car.GetComponent<engine::VehicleController>()->SetEnabled(false);
    // No step runs in between, so disabling must itself clear the torque; any left over would keep
    // driving the car.
    for (auto* wheel : car.GetComponentsInChildren<engine::WheelCollider>()) EXPECT_EQ(wheel->motorTorque, 0.0f);
    engine.RunFor(40.0);
    EXPECT_LT(glm::length(body.GetVelocity()), 0.05f);
    EXPECT_GT(car.GetTransform().GetUp().y, 0.95f);
}

TEST(RoadLine, MeasuresProgressAlongBendsAndRunsOnPastTheEnds) {
    // Two legs of 10, first along +Z and then along +X, 20 in all.
    const engine::RoadLine line({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    // Height and sideways offset do not count, so (1, 5, 4) is 4 along the first leg.
    EXPECT_NEAR(line.Progress({1, 5, 4}), 4.0f, 1e-4f);
    // Nearest to the second leg, 4 along it: 10 + 4 = 14.
    EXPECT_NEAR(line.Progress({4, 0, 11}), 14.0f, 1e-4f);
    // Before the start, progress turns negative.
    EXPECT_NEAR(line.Progress({0, 0, -3}), -3.0f, 1e-4f);
    // The second argument shifts to the right of travel: heading +Z, right is +X.
    const vec3 rightOfStart = line.PointAt(2.0f, 1.5f);
    EXPECT_NEAR(rightOfStart.x, 1.5f, 1e-4f);
    EXPECT_NEAR(rightOfStart.z, 2.0f, 1e-4f);
    // 25 is 5 past the end, so the last leg is extended from x = 10 to x = 15.
    const vec3 past = line.PointAt(25.0f);
    EXPECT_NEAR(past.x, 15.0f, 1e-4f);
    EXPECT_NEAR(past.z, 10.0f, 1e-4f);
}

}  // namespace
