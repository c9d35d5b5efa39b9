#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fault.h"

namespace engine {

class Scene;

// One entry of the build list: scenes are loaded by index or by name.
struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;  // for loaders that read scenes from data
};

// Builds one scene, a step at a time, so that a load can spread over several frames.
class SceneLoadJob {
public:
    virtual ~SceneLoadJob() = default;
    // Does the next piece of work; returns the progress so far, 1 when the scene is built.
    virtual float Advance() = 0;
    // The reason the load failed, or nothing.
    virtual Fault Error() const = 0;
    virtual std::unique_ptr<Scene> TakeScene() = 0;
};

class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual std::unique_ptr<SceneLoadJob> Begin(const SceneEntry& entry) = 0;
};

// A loader for scenes built in code: one function per scene name, built in a single step.
class FunctionSceneLoader : public SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;
    void Add(std::string name, Builder builder) { builders[std::move(name)] = std::move(builder); }
    std::unique_ptr<SceneLoadJob> Begin(const SceneEntry& entry) override;

private:
    std::map<std::string, Builder> builders;
};

struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    Fault error;
};

// The build list and scene replacement. Loads take effect at the end of the frame.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void SetBuildList(std::vector<SceneEntry> entries) { buildList = std::move(entries); }
    const std::vector<SceneEntry>& GetBuildList() const { return buildList; }
    void SetLoader(std::shared_ptr<SceneLoader> sceneLoader) { loader = std::move(sceneLoader); }
    const SceneEntry* Find(int index) const;
    const SceneEntry* Find(const std::string& name) const;

    Scene& GetActiveScene() const { return *active; }

    // Replaces the scene at the end of this frame. An unknown scene is logged and ignored.
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    // Builds the scene over the coming frames, then replaces the active one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);

    // The last load that failed, for the app to report; cleared when read.
    Fault TakeLoadError();
    // A fault of the active scene's data found only once it is put to use (a navigation surface
    // too large to cut): logged, and reported like a failed load.
    void ReportSceneFault(const std::string& fault);

    // For the engine's end of frame: the next scene when one is built, else null. A failed load
    // is logged.
    std::unique_ptr<Scene> AdvanceLoads();
    // The same for a load whose caller waits for it and reports its fault (TakeLoadError) itself:
    // not logged, so that the fault is told once.
    std::unique_ptr<Scene> AdvanceLoadsForCaller();
    void SetActive(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> ReleaseActive();

private:
    struct Load {
        std::unique_ptr<SceneLoadJob> job;
        std::shared_ptr<AsyncOperation> operation;
        bool async = false;
    };
    void Request(const SceneEntry* entry, const std::string& what, bool async, std::shared_ptr<AsyncOperation> op);
    std::unique_ptr<Scene> Advance(bool logFault);

    std::vector<SceneEntry> buildList;
    std::shared_ptr<SceneLoader> loader;
    std::unique_ptr<Scene> active;
    std::optional<Load> load;
    Fault loadError;
};

}  // namespace engine
