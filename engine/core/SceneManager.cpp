/*
 * Keeps at most one load in progress and steps it until a scene is ready. Request takes the entry
 * that Find returned, opens a job through the loader and stores it with the operation that an
 * async caller can watch. Advance drives the job and hands over the finished scene, but leaves the
 * active one alone; the swap is made through ReleaseActive and SetActive.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

class FunctionLoadJob : public SceneLoadJob {
public:
    // Points to the builder instead of copying it, so the loader must outlive the job; adding
    // other builders does not move an existing map entry. With no builder the error is set, and
    // SceneManager::Advance drops the job although its progress is 1.
    FunctionLoadJob(const SceneEntry& entry, const FunctionSceneLoader::Builder* builder)
        : scene(std::make_unique<Scene>(entry.name, entry.index)), build(builder) {
        if (!build) error = "no builder for scene '" + entry.name + "'";
    }
    float Advance() override {
        if (build && scene) (*build)(*scene);
        build = nullptr;
        return 1.0f;
    }
    Fault Error() const override { return error; }
    std::unique_ptr<Scene> TakeScene() override { return std::move(scene); }

private:
    std::unique_ptr<Scene> scene;
    const FunctionSceneLoader::Builder* build;
    Fault error;
};

}  // namespace

std::unique_ptr<SceneLoadJob> FunctionSceneLoader::Begin(const SceneEntry& entry) {
    auto found = builders.find(entry.name);
    return std::make_unique<FunctionLoadJob>(entry, found == builders.end() ? nullptr : &found->second);
}

SceneManager::SceneManager() : active(std::make_unique<Scene>("", -1)) { active->Activate(); }

// Defaulted here, where Scene is a complete type, as unique_ptr needs in order to delete it; the
// header only declares it.
SceneManager::~SceneManager() = default;

const SceneEntry* SceneManager::Find(int index) const {
    auto found = std::find_if(buildList.begin(), buildList.end(), [&](const auto& e) { return e.index == index; });
    return found == buildList.end() ? nullptr : &*found;
}

const SceneEntry* SceneManager::Find(const std::string& name) const {
    auto found = std::find_if(buildList.begin(), buildList.end(), [&](const auto& e) { return e.name == name; });
    return found == buildList.end() ? nullptr : &*found;
}

void SceneManager::Request(const SceneEntry* entry, const std::string& what, bool async,
                           std::shared_ptr<AsyncOperation> operation) {
    // A refused request returns before it touches a load already in progress, which goes on.
    if (!entry || !loader) {
        const std::string reason = !entry ? "scene " + what + " is not in the build list" : "no scene loader is set";
        Log::Error("LoadScene: {}", reason);
        operation->error = reason;
        operation->isDone = true;
        loadError = reason;
        return;
    }
    // A newer request replaces one still in progress.
    if (load && load->operation) load->operation->isDone = true;
    load = Load{loader->Begin(*entry), std::move(operation), async};
}

void SceneManager::LoadScene(int index) {
    Request(Find(index), std::to_string(index), false, std::make_shared<AsyncOperation>());
}

void SceneManager::LoadScene(const std::string& name) {
    Request(Find(name), "'" + name + "'", false, std::make_shared<AsyncOperation>());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto operation = std::make_shared<AsyncOperation>();
    Request(Find(index), std::to_string(index), true, operation);
    return operation;
}

std::unique_ptr<Scene> SceneManager::AdvanceLoads() { return Advance(true); }

std::unique_ptr<Scene> SceneManager::AdvanceLoadsForCaller() { return Advance(false); }

// A job that reports 0.5 and then 1 takes two calls when async and one otherwise. The error is
// tested before the progress, since a failed job may also report 1.
std::unique_ptr<Scene> SceneManager::Advance(bool logFault) {
    if (!load) return nullptr;
    float progress = load->job->Advance();
    // A load asked for without waiting finishes within this frame.
    while (!load->async && progress < 1.0f && !load->job->Error()) progress = load->job->Advance();
    load->operation->progress = std::min(progress, 1.0f);
    if (auto error = load->job->Error()) {
        if (logFault) Log::Error("LoadScene: {}", *error);
        load->operation->error = error;
        load->operation->isDone = true;
        loadError = error;
        load.reset();
        return nullptr;
    }
    if (progress < 1.0f) return nullptr;
    load->operation->isDone = true;
    auto scene = load->job->TakeScene();
    load.reset();
    return scene;
}

Fault SceneManager::TakeLoadError() { return std::exchange(loadError, std::nullopt); }

void SceneManager::ReportSceneFault(const std::string& fault) {
    Log::Error("{}", fault);
    // Keeps an earlier unread fault until TakeLoadError takes it; a failed load overwrites it
    // instead.
    if (!loadError) loadError = fault;
}

void SceneManager::SetActive(std::unique_ptr<Scene> scene) { active = std::move(scene); }

std::unique_ptr<Scene> SceneManager::ReleaseActive() { return std::move(active); }

}  // namespace engine
