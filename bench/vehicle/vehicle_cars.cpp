// 20 cars under the AI driver chasing a truck down a road: the cost of one physics step.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/AiDriver.h"
#include "engine/vehicle/VehicleController.h"

namespace {

// Moves its object along z by setting the position, 8 units per second, without a rigidbody. The
// cars so chase a target that nothing they do can slow.
class Pacer : public engine::Behaviour {
public:
    void FixedUpdate() override {
        GetTransform().SetPosition(GetTransform().GetPosition() + glm::vec3(0, 0, 8.0f * engine::Time::deltaTime));
    }
};

// Builds the car while it is inactive and switches it on last, so its components start with the
// body, all four wheels and the driver's settings in place.
void Car(engine::Transform& truck, glm::vec3 at, float lane) {
    auto& car = engine::CreateObject("car");
    car.SetActive(false);
    car.GetTransform().SetPosition(at);
    car.AddComponent<engine::BoxCollider>().size = {1.8f, 0.8f, 4.0f};
    auto& body = car.AddComponent<engine::Rigidbody>();
    body.SetMass(1200.0f);
    body.SetDrag(0.05f);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f}) {
            auto& wheel = engine::CreateObject("wheel", &car.GetTransform());
            wheel.GetTransform().SetLocalPosition({x, -0.3f, z});
            wheel.AddComponent<engine::WheelCollider>();
        }
    car.AddComponent<engine::VehicleController>();
    auto& driver = car.AddComponent<engine::AiDriver>();
    driver.target = &truck;
    driver.lane = lane;
    // The starting z doubles as the follow offset, so each row of cars aims for its own place
    // along the truck.
    driver.followOffset = at.z;
    car.SetActive(true);
}

void TwentyCarsChasing(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsSystem>();
    auto& road = engine::CreateObject("road");
    road.SetActive(false);
    road.GetTransform().SetPosition({0, -0.5f, 5000});
    // Centred at z 5000 and 10,200 long, the road runs from -100 to 5100, and its top lies at y 0.
    road.AddComponent<engine::BoxCollider>().size = {40, 1, 10200};
    road.SetActive(true);
    auto& truck = engine::CreateObject("truck").AddComponent<Pacer>().GetTransform();
    // i % 4 picks the lane (-7.5, -2.5, 2.5 or 7.5) and i / 4 the row, from z -16 to 16. Car 6
    // gets lane 2.5 and z -8. Rows 8 apart leave 4 units between cars 4 long.
    for (int i = 0; i < 20; ++i) Car(truck, {(i % 4) * 5.0f - 7.5f, 0.9f, (i / 4) * 8.0f - 16.0f}, (i % 4) * 5.0f - 7.5f);
    engine.RunFor(5.0);  // up to speed
    for (auto _ : state) engine.Frame(engine::Time::fixedDeltaTime);  // one physics step per frame
}
BENCHMARK(TwentyCarsChasing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
