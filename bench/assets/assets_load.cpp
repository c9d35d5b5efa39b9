// The cost of building objects from data: a scene load, and copies of a template.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonSceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// A part that knows its whole: every copy has references to remap.
class Part : public engine::Behaviour {
public:
    float weight = 1.0f;
    glm::vec3 offset{0.0f};
    engine::Ref<engine::GameObject> whole;
    static void Reflect(engine::Type<Part>& type) {
        type.Field("weight", &Part::weight).Field("offset", &Part::offset).Field("whole", &Part::whole);
    }
};

// A walker-sized template: a root with 20 parts, each pointing at the root.
Json Figure(const std::string& name) {
    Json children = Json::array();
    for (int i = 0; i < 20; ++i)
        children.push_back({{"name", "Part" + std::to_string(i)},
                            {"transform", {{"position", {0, i * 0.1, 0}}}},
                            {"components", {{{"type", "Part"}, {"fields", {{"weight", i}, {"whole", "/" + name}}}}}}});
    return {{"name", name}, {"components", {{{"type", "Part"}}}}, {"children", children}};
}

// A project with the template and a scene of 100 plain figures and 100 instances of it.
void WriteProject(const fs::path& root) {
    fs::create_directories(root / "templates");
    fs::create_directories(root / "scenes");
    std::ofstream(root / "templates/Figure.json") << Figure("Figure").dump();
    Json objects = Json::array();
    for (int i = 0; i < 100; ++i) {
        objects.push_back(Figure("Plain" + std::to_string(i)));
        objects.push_back({{"template", "Figure"}, {"name", "Copy" + std::to_string(i)}});
    }
    std::ofstream(root / "scenes/Big.json") << Json{{"objects", objects}}.dump();
}

struct Project {
    Project() {
        engine::Log::SetEcho(false);
        HORDE_TYPE(Part);
        WriteProject(root);
    }
    TempDirectory folder;
    fs::path root = folder.path;
};

// 200 roots of 21 objects each (4,200 objects, 4,200 references), read, built and resolved.
void LoadSceneOf4200Objects(benchmark::State& state) {
    Project project;
    engine::Engine engine;
    auto assets = std::make_shared<engine::AssetDatabase>(project.root);
    engine::JsonSceneLoader loader(assets);
    for (auto _ : state) {
        auto job = loader.Begin({0, "Big", "scenes/Big.json"});
        while (job->Advance() < 1.0f) {
        }
        benchmark::DoNotOptimize(job->TakeScene());
    }
}
BENCHMARK(LoadSceneOf4200Objects)->Unit(benchmark::kMillisecond);

// One copy of a 21-object template into a live scene, woken; destroyed again every 100 copies.
void InstantiateTemplateOf21Objects(benchmark::State& state) {
    Project project;
    engine::Engine engine;
    engine::AssetDatabase assets(project.root);
    std::shared_ptr<const engine::Template> figure;
    assets.Load("Figure", figure);
    int made = 0;
    for (auto _ : state) {
        engine::Instantiate(*figure);
        if (++made % 100 == 0) {
            state.PauseTiming();
            for (engine::Transform* root : std::vector<engine::Transform*>(engine.ActiveScene().Roots()))
                engine::Destroy(root->GetGameObject());
            engine.Step();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(InstantiateTemplateOf21Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
