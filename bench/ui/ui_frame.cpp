// The UI's share of a frame: laying out and listing a HUD, a label whose text changes every
// frame (the frame-rate overlay), a raycast for a press, and one store write reaching the disk.
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/FileKeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiLayout.h"

namespace {

// Makes a child of `parent` with a RectTransform and returns the child, so that the caller can
// hang an image, label or layout group on it.
engine::GameObject& Element(engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    engine::GameObject& object = engine::CreateObject("e", &parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

// A busy HUD: `panels` grid panels of 8 filled icons each, and 20 fixed labels.
engine::GameObject& BuildHud(int panels) {
    engine::GameObject& canvas = engine::CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (int p = 0; p < panels; ++p) {
        // Panels are 200 high but only 10 apart, so neighbours overlap heavily; with 100 panels
        // the last sits at 990.
        engine::GameObject& panel = Element(canvas, {0, p * 10.0f}, {900, 200});
        panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
        panel.AddComponent<engine::GridLayoutGroup>().cellSize = {100, 100};
        for (int i = 0; i < 8; ++i) {
            // Position and size stay zero because the panel's grid group, with its 100 by 100
            // cells, lays the icons out.
            auto& icon = Element(panel, {}, {}).AddComponent<engine::Image>();
            icon.type = engine::ImageType::Filled;
            icon.fillMethod = engine::FillMethod::Radial360;
            // Runs from 0.1 to 0.8, so every icon is partly filled, none empty or whole.
            icon.fillAmount = 0.1f * static_cast<float>(i + 1);
        }
    }
    for (int i = 0; i < 20; ++i) Element(canvas, {0, i * 40.0f}, {400, 40}).AddComponent<engine::Label>().text = "<b>x</b>2";
    return canvas;
}

// The argument is the number of panels: 10 gives 80 icons and 100 gives 800, with 20 labels either
// way.
void LayOutAndListHud(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    auto& ui = engine.AddSystem<engine::UiSystem>();
    BuildHud(static_cast<int>(state.range(0)));
    // One untimed build keeps first-time work out of the measured loop.
    ui.BuildDrawList();
    for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawList().size());
    state.SetLabel(fmt::format("{} draw items", ui.LastDrawList().size()));
}
BENCHMARK(LayOutAndListHud)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void RenderChangingLabel(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    auto& ui = engine.AddSystem<engine::UiSystem>();
    engine::GameObject& canvas = engine::CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& label = Element(canvas, {}, {600, 80}).AddComponent<engine::Label>();
    int frame = 0;
    for (auto _ : state) {
        // The two numbers repeat after 10 and 7 frames, so a text returns only after 70 and always
        // differs from the one before. Frame 9 reads "16.9 ms / 62 fps".
        label.text = fmt::format("{:.1f} ms / {} fps", 16.0 + (frame % 10) * 0.1, 60 + frame % 7);
        ++frame;
        benchmark::DoNotOptimize(ui.BuildDrawList().size());
    }
}
BENCHMARK(RenderChangingLabel)->Unit(benchmark::kMicrosecond);

// Casts at one fixed point over the HUD of 100 panels; no UiSystem is added and no draw list is
// built first.
void RaycastHud(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    BuildHud(100);
    for (auto _ : state) benchmark::DoNotOptimize(engine::RaycastUI({540, 960}).size());
}
BENCHMARK(RaycastHud)->Unit(benchmark::kMicrosecond);

void StoreWrite(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // mkdtemp overwrites the six X's in place to make a unique folder, so the pattern must be a
    // mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "horde-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    {
        // The inner block destroys the store before its folder is removed below.
        engine::FileKeyValueStore store(folder / "store.json");
        for (int i = 0; i < 20; ++i) store.SetInt(fmt::format("key{}", i), i);
        int value = 0;
        // The value grows each time, so no write repeats what is already stored.
        for (auto _ : state) store.SetInt("Level", ++value);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StoreWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
