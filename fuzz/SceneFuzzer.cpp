// The scene and template loader on any bytes: a scene file read the way the game reads one (parse,
// objects a few roots per step, references at the end), and the same document read as a template
// and copied. Every outcome but a fault line or a scene is a finding.
#include <cstdint>
#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonSceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "fuzz/FuzzFolder.h"
#include "tests/engine/assets/Probe.h"

namespace {

void LoadAsScene(const std::shared_ptr<engine::AssetDatabase>& assets, const std::filesystem::path& file) {
    engine::JsonSceneLoader loader(assets, 2);
    loader.AddExternalScene(0, file);
    std::unique_ptr<engine::SceneLoadJob> job = loader.Begin({0, "Fuzzed", ""});
    while (job->Advance() < 1.0f) {}
    if (!job->Error() && !job->TakeScene()) std::abort();
}

void LoadAsTemplate(engine::AssetDatabase& assets, const std::filesystem::path& file) {
    engine::Json document;
    if (engine::AssetDatabase::ReadJson(file, document)) return;
    engine::LoadSite site(assets, file.string(), "Fuzzed");
    std::shared_ptr<const engine::Template> loaded = engine::Template::Load(document, site);
    if (!loaded) return;
    engine::Scene scene("copies");
    engine::CopyInto(scene, loaded->Root(), nullptr, false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    probe::RegisterProbeTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::WriteInput("Fuzzed.json", data, size);
    // A fresh database per input: nothing cached from the one before.
    auto assets = std::make_shared<engine::AssetDatabase>(HORDE_SOURCE_DIR "/tests/data/assets");
    LoadAsScene(assets, file);
    LoadAsTemplate(*assets, file);
    engine::Log::Clear();
    return 0;
}
