// The cost of one physics step of a busy level: 500 dynamic bodies dropped onto the ground through
// 200 triggers, with 100 raycasts per step. Our layer runs it through the engine's frame loop;
// plain Bullet steps the same world, built the same way and configured alike, in the same run.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kBodies = 500;
constexpr int kTriggers = 200;
constexpr int kStepsPerRun = 300;  // the drop, the pile-up and the settling

// The world both sides build: where each body, trigger and ray is.
struct Layout {
    static glm::vec3 Body(int i) { return {(i % 25) * 1.2f - 15.0f, 1.0f + (i / 250) * 4.0f + (i % 7) * 0.6f, ((i / 25) % 10) * 1.2f - 6.0f}; }
    static bool IsBall(int i) { return i % 2 == 1; }
    static glm::vec3 Trigger(int i) { return {(i % 20) * 1.5f - 15.0f, 0.5f + (i % 3) * 1.5f, (i / 20) * 1.5f - 7.0f}; }
    static glm::vec3 RayOrigin(int i) { return {(i % 10) * 3.0f - 15.0f, 20.0f, (i / 10) * 1.5f - 7.0f}; }
    static constexpr float kHalf = 0.25f;
    static constexpr float kTriggerHalf = 0.4f;
};

void OurLayer(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsSystem>();
    engine::Time::fixedDeltaTime = kStep;
    auto& ground = engine::CreateObject("ground").AddComponent<engine::BoxCollider>();
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.size = {100, 1, 100};
    ground.Refresh();
    for (int i = 0; i < kTriggers; ++i) {
        auto& zone = engine::CreateObject("zone").AddComponent<engine::BoxCollider>();
        zone.GetTransform().SetPosition(Layout::Trigger(i));
        zone.size = glm::vec3(2 * Layout::kTriggerHalf);
        zone.isTrigger = true;
        zone.Refresh();
    }
    for (int i = 0; i < kBodies; ++i) {
        engine::GameObject& object = engine::CreateObject("body");
        object.GetTransform().SetPosition(Layout::Body(i));
        if (Layout::IsBall(i)) object.AddComponent<engine::SphereCollider>().radius = Layout::kHalf;
        else object.AddComponent<engine::BoxCollider>().size = glm::vec3(2 * Layout::kHalf);
        object.GetComponent<engine::Collider>()->Refresh();
        object.AddComponent<engine::Rigidbody>();
    }
    double reach = 0.0;
    for (auto _ : state) {
        for (int r = 0; r < state.range(0); ++r)
            if (const auto hit = engine::Physics::Raycast(Layout::RayOrigin(r), {0, -1, 0}, 50.0f)) reach += hit->distance;
        engine.Frame(kStep);
    }
    // The mean ray length follows the pile's shape: close figures on both sides say the worlds are alike.
    state.counters["meanRayReach"] = reach / static_cast<double>(kStepsPerRun * std::max<std::int64_t>(1, state.range(0)));
}

// The same world in Bullet alone, with the settings our layer gives it.
class PlainWorld {
public:
    PlainWorld() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        AddStatic(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)), btVector3(0, -0.5f, 0), 0);
        for (int i = 0; i < kTriggers; ++i)
            AddStatic(std::make_unique<btBoxShape>(btVector3(1, 1, 1) * Layout::kTriggerHalf), ToBt(Layout::Trigger(i)),
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        for (int i = 0; i < kBodies; ++i) {
            std::unique_ptr<btCollisionShape> shape;
            if (Layout::IsBall(i)) shape = std::make_unique<btSphereShape>(Layout::kHalf);
            else shape = std::make_unique<btBoxShape>(btVector3(1, 1, 1) * Layout::kHalf);
            btVector3 inertia;
            shape->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(Layout::Body(i))));
            body->setDamping(0.0f, 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep));
            body->setFriction(0.6f);
            body->setCcdMotionThreshold(Layout::kHalf);
            body->setCcdSweptSphereRadius(Layout::kHalf * 0.8f);
            world.addRigidBody(body.get());
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(body));
        }
    }
    ~PlainWorld() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }
    void Step() { world.stepSimulation(kStep, 0, kStep); }
    // The distance to the nearest hit, or 0.
    float Raycast(const glm::vec3& origin) {
        const btVector3 from = ToBt(origin);
        const btVector3 to = from + btVector3(0, -50, 0);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        world.rayTest(from, to, ray);
        return ray.hasHit() ? ray.m_closestHitFraction * 50.0f : 0.0f;
    }

private:
    static btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    void AddStatic(std::unique_ptr<btCollisionShape> shape, const btVector3& at, int extraFlags) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | extraFlags);
        object->setFriction(0.6f);
        // As Bullet does with static bodies of its own: nothing about them is recomputed per step.
        object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        shapes.push_back(std::move(shape));
        statics.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

void PlainBullet(benchmark::State& state) {
    PlainWorld world;
    double reach = 0.0;
    for (auto _ : state) {
        for (int r = 0; r < state.range(0); ++r) reach += world.Raycast(Layout::RayOrigin(r));
        world.Step();
    }
    state.counters["meanRayReach"] = reach / static_cast<double>(kStepsPerRun * std::max<std::int64_t>(1, state.range(0)));
}

// The argument is the number of raycasts per step: 100 as asked, and none, which shows the cost of
// stepping alone (our rays against boxes are exact and cheaper than Bullet's, which flatters the 100).
// On a shared machine the fastest repetition is the one least disturbed by others, so the ratio is
// given for the fastest runs as well as for the medians.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(PlainBullet)->Arg(100)->Arg(0)->Iterations(kStepsPerRun)->Repetitions(9)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);
BENCHMARK(OurLayer)->Arg(100)->Arg(0)->Iterations(kStepsPerRun)->Repetitions(9)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond);

// Keeps the median and fastest per-step times of each side, to print their ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median" || run.aggregate_name == "min")
                times[{run.aggregate_name, run.run_name.function_name, run.run_name.args}] = run.GetAdjustedRealTime();
    }
    void PrintRatios() const {
        for (const char* statistic : {"median", "min"})
            for (const char* rays : {"100", "0"}) {
                const auto plain = times.find({statistic, "PlainBullet", rays});
                const auto ours = times.find({statistic, "OurLayer", rays});
                if (plain == times.end() || ours == times.end()) continue;
                fmt::print("{:>3} rays per step, {:>6} per step: plain Bullet {:.3f} ms, our layer {:.3f} ms, ratio {:.3f} "
                           "(target <= 1.15)\n", rays, statistic, plain->second, ours->second, ours->second / plain->second);
            }
    }

private:
    std::map<std::tuple<std::string, std::string, std::string>, double> times;  // by (statistic, side, rays per step)
};

}  // namespace

int main(int argc, char** argv) {
    // The machine is shared: interleaving the runs of both sides keeps a busy spell from landing on
    // one side only. Flags on the command line still win.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
