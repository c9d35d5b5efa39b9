/*
 * Loads a scene as a job that is advanced step by step: the first step parses the file, the
 * following ones build a batch of root objects each, and the last resolves references and marks
 * the scene complete. Begin picks the file, preferring one set with AddExternalScene, and hands
 * even a failed path lookup to the job, which then reports it through Error. Faults met later
 * collect in the site that the job shares with its reader.
 */
#include "engine/assets/JsonSceneLoader.h"

#include <algorithm>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

class JsonSceneLoadJob : public SceneLoadJob {
public:
    JsonSceneLoadJob(std::shared_ptr<AssetDatabase> database, std::filesystem::path path, const SceneEntry& entry,
                     int rootsPerStep, Fault fault)
        : assets(std::move(database)),
          file(std::move(path)),
          scene(std::make_unique<Scene>(entry.name, entry.index)),
          site(*assets, file.string()),
          reader(*scene, site),
          perStep(static_cast<std::size_t>(std::max(rootsPerStep, 1))),
          openError(std::move(fault)) {}

    float Advance() override {
        if (Error()) return 1.0f;
        if (!document) return Open();
        const Json& roots = (*document)["objects"];
        if (next < roots.size()) {
            for (std::size_t end = std::min(next + perStep, roots.size()); next < end && !site.Failed(); ++next)
                reader.ReadObject(roots[next], Json::json_pointer("/objects") / next, nullptr);
            return Progress();
        }
        reader.Finish();
        done = true;
        return 1.0f;
    }

    Fault Error() const override {
        if (openError) return openError;
        if (site.Failed()) return site.Error();
        return std::nullopt;
    }

    // Finish may fail and done is still set, so Error is checked as well. The scene is given away
    // once; a later call returns null.
    std::unique_ptr<Scene> TakeScene() override { return done && !Error() ? std::move(scene) : nullptr; }

private:
    float Open() {
        Json parsed;
        if ((openError = AssetDatabase::ReadJson(file, parsed))) return 1.0f;
        if (!parsed.is_object() || !parsed.contains("objects") || !parsed["objects"].is_array()) {
            site.Fail(Json::json_pointer(), "expected a scene: an object with an array \"objects\"");
            return 1.0f;
        }
        site.CheckKeys(parsed, Json::json_pointer(), {"objects"});
        document = std::move(parsed);
        return Progress();
    }

    // Opening, the roots, and the references at the end, each counted as a step.
    float Progress() const {
        // With 20 roots and 8 a step there are 2 + 3 = 5 steps: 0.2 after opening, then 0.4, 0.6
        // and 0.8 as next reaches 8, 16 and 20. The final step returns 1 without coming here.
        const std::size_t roots = (*document)["objects"].size();
        const std::size_t steps = 2 + (roots + perStep - 1) / perStep;
        const std::size_t taken = 1 + (next + perStep - 1) / perStep;
        return static_cast<float>(taken) / static_cast<float>(steps);
    }

    // Members are built in this order: the site refers to the database and takes the path, and the
    // reader keeps references to the scene and the site, so those must come first.
    std::shared_ptr<AssetDatabase> assets;
    std::filesystem::path file;
    std::unique_ptr<Scene> scene;
    LoadSite site;
    SceneReader reader;
    std::size_t perStep;
    Fault openError;
    std::optional<Json> document;
    std::size_t next = 0;
    bool done = false;
};

}  // namespace

JsonSceneLoader::JsonSceneLoader(std::shared_ptr<AssetDatabase> database, int roots)
    : assets(std::move(database)), rootsPerStep(roots) {}

std::unique_ptr<SceneLoadJob> JsonSceneLoader::Begin(const SceneEntry& entry) {
    if (auto file = external.find(entry.index); file != external.end())
        return std::make_unique<JsonSceneLoadJob>(assets, file->second, entry, rootsPerStep, std::nullopt);
    std::filesystem::path file;
    Fault fault = assets->Resolve(entry.file, file);
    if (fault) fault = "scene '" + entry.name + "': " + *fault;
    return std::make_unique<JsonSceneLoadJob>(assets, file, entry, rootsPerStep, fault);
}

void JsonSceneLoader::AddExternalScene(int index, std::filesystem::path file) { external[index] = std::move(file); }

}  // namespace engine
