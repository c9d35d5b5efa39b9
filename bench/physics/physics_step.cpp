// The cost of one physics step of a busy level: 500 dynamic bodies dropped onto the ground through
// 200 triggers, with 100 raycasts per step. Our layer runs it through the engine's frame loop;
// plain Bullet steps the same world, built the same way and configured alike, in the same run.
#include <map>
#include <memory>
#include <string>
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
constexpr int kRays = 100;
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
        for (int r = 0; r < kRays; ++r)
            if (const auto hit = engine::Physics::Raycast(Layout::RayOrigin(r), {0, -1, 0}, 50.0f)) reach += hit->distance;
        engine.Frame(kStep);
    }
    // The mean ray length follows the pile's shape: close figures on both sides say the worlds are alike.
    state.counters["meanRayReach"] = reach / (kStepsPerRun * kRays);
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
        for (int r = 0; r < kRays; ++r) reach += world.Raycast(Layout::RayOrigin(r));
        world.Step();
    }
    state.counters["meanRayReach"] = reach / (kStepsPerRun * kRays);
}

BENCHMARK(PlainBullet)->Iterations(kStepsPerRun)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(OurLayer)->Iterations(kStepsPerRun)->Repetitions(9)->Unit(benchmark::kMillisecond);

// Keeps the median per-step time of each side, to print their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> medians;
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
    const auto plain = reporter.medians.find("PlainBullet");
    const auto ours = reporter.medians.find("OurLayer");
    if (plain != reporter.medians.end() && ours != reporter.medians.end())
        fmt::print("per step (median): plain Bullet {:.3f} ms, our layer {:.3f} ms, ratio {:.3f} (target <= 1.15)\n",
                   plain->second, ours->second, ours->second / plain->second);
    benchmark::Shutdown();
    return 0;
}
