#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TimeOwner.h"

namespace engine {
namespace {

Engine* current = nullptr;

// Steps owed within this of a whole step are taken: frame lengths are sums of doubles.
constexpr double kStepSlack = 1e-9;
constexpr float kSmallestStep = 1e-4f;

}  // namespace

Engine::Engine(EngineOptions engineOptions) : options(engineOptions), previous(current) {
    current = this;
    Time::Reset();
    TimeOwner::Reset();
    Application::targetFrameRate = -1;
    Application::quitRequested = false;
    Application::fullscreen = false;
    Random::InitState(options.seed);
}

Engine::~Engine() {
    // The scene's components may still reach the engine while they are torn down.
    scenes.ReleaseActive().reset();
    current = previous;
}

Engine& Engine::Current() {
    if (!current) {
        std::fprintf(stderr, "engine: no engine is running\n");
        std::abort();
    }
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

template <class Run>
void Engine::Timed(FrameProfile::Pass pass, Run&& run) {
    if (!profile) return run();
    const FrameProfile::Clock::time_point start = FrameProfile::Clock::now();
    run();
    profile->Add(pass, FrameProfile::Clock::now() - start);
}

template <class Hook>
void Engine::EachSystem(Hook&& hook) {
    for (auto& system : systems) {
        if (!profile) {
            hook(*system);
            continue;
        }
        const FrameProfile::Clock::time_point start = FrameProfile::Clock::now();
        hook(*system);
        profile->Add(*system, FrameProfile::Clock::now() - start);
    }
}

void Engine::Frame(double realSeconds) {
    ++Time::frameCount;
    EachSystem([](System& system) { system.SampleInput(); });

    // The clocks sum in double, so that long runs and timers do not drift with float rounding.
    // The longest frame caps the game time too: physics catches up at most that much a frame, so
    // the game clock and the physics clock keep together at any time scale, and at a huge one the
    // owed steps do not grow without bound.
    const double unscaled = std::min(realSeconds, double{Time::maximumDeltaTime});
    const double scaled = std::min(unscaled * Time::timeScale, double{Time::maximumDeltaTime});
    Time::unscaledDeltaTime = static_cast<float>(unscaled);
    Time::deltaTime = static_cast<float>(scaled);
    Time::realtimeSinceStartup += realSeconds;
    Time::unscaledTime += unscaled;
    Time::time += scaled;
    stepDebt += scaled;

    RunPhysicsSteps();

    using Pass = FrameProfile::Pass;
    Timed(Pass::Hooks, [this] {
        Scene& scene = ActiveScene();
        scene.RunPendingStarts();
        scene.RunUpdates();
    });
    Timed(Pass::Routines, [this] {
        routines.ResumeDue();
        routines.RunDueInvokes();
    });
    EachSystem([](System& system) { system.AdvanceTweens(); });
    EachSystem([](System& system) { system.Animate(); });
    EachSystem([](System& system) { system.Navigate(); });
    Timed(Pass::Hooks, [this] { ActiveScene().RunLateUpdates(); });
    EachSystem([](System& system) { system.Render(); });
    Timed(Pass::EndOfFrame, [this] { EndOfFrame(); });
}

void Engine::RunPhysicsSteps() {
    const double frameTime = Time::time;
    const float frameDelta = Time::deltaTime;
    // The step length is read every step, so a change applies from the next one.
    while (stepDebt + kStepSlack >= std::max(Time::fixedDeltaTime, kSmallestStep)) {
        const float step = std::max(Time::fixedDeltaTime, kSmallestStep);
        stepDebt -= step;
        Time::fixedTime += step;
        Time::time = Time::fixedTime;
        Time::deltaTime = step;
        Time::inFixedStep = true;
        Timed(FrameProfile::Pass::Hooks, [this] {
            Scene& scene = ActiveScene();
            scene.RunPendingStarts();
            scene.RunFixedUpdates();
        });
        EachSystem([step](System& system) { system.Simulate(step); });
        ++Time::fixedStepCount;
        Timed(FrameProfile::Pass::Routines, [this] { routines.ResumeAfterFixedStep(); });
        EachSystem([](System& system) { system.FixedStepEnded(); });
    }
    Time::inFixedStep = false;
    Time::time = frameTime;
    Time::deltaTime = frameDelta;
}

void Engine::EndOfFrame() {
    ActiveScene().FlushDestroyed();
    if (auto next = scenes.AdvanceLoads()) ReplaceScene(std::move(next));
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
    for (auto& system : systems) system->SceneUnloading(ActiveScene());
    scenes.ReleaseActive().reset();
    // Whatever slowed or stopped the time went with the scene.
    TimeOwner::Reset();
    scenes.SetActive(std::move(next));
    Scene& scene = ActiveScene();
    for (auto& system : systems) system->SceneActivated(scene);
    scene.Activate();
}

Fault Engine::LoadSceneNow(int index) {
    scenes.LoadScene(index);
    auto next = scenes.AdvanceLoadsForCaller();
    if (!next) return scenes.TakeLoadError().value_or("scene " + std::to_string(index) + " could not be loaded");
    ReplaceScene(std::move(next));
    return std::nullopt;
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame(options.frameLength);
}

void Engine::RunFor(double seconds) { Step(static_cast<int>(std::llround(seconds / options.frameLength))); }

GameObject& CreateObject(std::string name, Transform* parent) {
    return ActiveScene().CreateObject(std::move(name), parent);
}

void Destroy(GameObject& object) { object.GetScene().RequestDestroy(object); }

void Destroy(Component& component) { component.GetGameObject().GetScene().RequestDestroy(component); }

}  // namespace engine
