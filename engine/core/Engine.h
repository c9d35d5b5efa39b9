#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Fault.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/System.h"

namespace engine {

struct EngineOptions {
    std::uint64_t seed = 1;
    double frameLength = 1.0 / 60.0;  // the virtual clock's frame, for headless runs
};

// Owns the frame loop and what it drives. One engine is current at a time; game code reaches it
// through the free functions below and the static clocks of Time.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    SceneManager& Scenes() { return scenes; }
    RoutineScheduler& Routines() { return routines; }
    Scene& ActiveScene() { return scenes.GetActiveScene(); }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systemsByType[std::type_index(typeid(T))] = system.get();
        systems.push_back(std::move(system));
        return added;
    }
    template <class T>
    T* GetSystem() const {
        auto found = systemsByType.find(std::type_index(typeid(T)));
        return found == systemsByType.end() ? nullptr : static_cast<T*>(found->second);
    }

    // Builds a build-list scene at once and makes it active, as at start-up, outside any frame.
    // Returns why it could not (for the caller to report: it is not logged), or nothing.
    Fault LoadSceneNow(int index);

    // One frame of `realSeconds` of real time, in the order of docs/DESIGN.md, "The frame".
    void Frame(double realSeconds);
    // The virtual clock: frames of the configured length.
    void Step(int frames = 1);
    void RunFor(double seconds);
    double FrameLength() const { return options.frameLength; }

    // Every frame adds where its time went to `attached`, until nullptr detaches it; the caller
    // keeps it alive meanwhile. While none is attached, no frame reads the clock.
    void AttachProfile(FrameProfile* attached) { profile = attached; }

private:
    void RunPhysicsSteps();
    void EndOfFrame();
    void ReplaceScene(std::unique_ptr<Scene> next);
    template <class Run>
    void Timed(FrameProfile::Pass pass, Run&& run);
    template <class Hook>
    void EachSystem(Hook&& hook);

    EngineOptions options;
    RoutineScheduler routines;
    std::vector<std::unique_ptr<System>> systems;
    std::unordered_map<std::type_index, System*> systemsByType;
    SceneManager scenes;  // last: scenes go first, while the systems their components use still exist
    double stepDebt = 0.0;
    Engine* previous = nullptr;
    FrameProfile* profile = nullptr;
};

// Game-facing shortcuts on the current engine.
inline Scene& ActiveScene() { return Engine::Current().ActiveScene(); }
inline SceneManager& Scenes() { return Engine::Current().Scenes(); }
GameObject& CreateObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject& object);
void Destroy(Component& component);

// Searches by type over the enabled components on active objects of the loaded scene. They read
// the scene's lists by type, so they cost the number of components of that type, not of the scene.
template <class T>
T* FindObjectOfType() {
    return ActiveScene().ByType().First<T>();
}

// The first one that `match` accepts.
template <class T, class Match>
T* FindObjectOfType(Match&& match) {
    return ActiveScene().ByType().First<T>(std::forward<Match>(match));
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    return ActiveScene().ByType().All<T>();
}

// FindObjectsOfType without building the list, for systems that visit their components every frame.
template <class T, class Visit>
void ForEachObjectOfType(Visit&& visit) {
    ActiveScene().ByType().ForEach<T>(std::forward<Visit>(visit));
}

}  // namespace engine
