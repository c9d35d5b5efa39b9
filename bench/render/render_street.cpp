// The test street with 300 walking figures of 12 parts each, drawn at 540×960: draw calls and the
// CPU time to gather and submit a frame, beside the whole frame's time, with and without shadows. Run under `xvfb-run -a`
// (or with SDL's offscreen driver); without any GL context it reports why and measures nothing.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "tests/engine/render/scene/RenderTestScene.h"

namespace {

void StreetWithWalkers(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    engine::Fault fault = engine::Window::Open(options, window);
    if (!fault) fault = engine::GlRenderer::Create(renderer);
    if (fault) {
        state.SkipWithError(("no GL window here: " + *fault).c_str());
        return;
    }
    engine::RegisterRenderTypes();
    engine::AssetDatabase::Use(std::make_shared<engine::AssetDatabase>(HORDE_SOURCE_DIR "/assets"));
    engine::Engine engine;
    engine.AddSystem<engine::ParticleSimulation>();
    auto& render = engine.AddSystem<engine::RenderSystem>();
    render.Attach(std::move(renderer), window->DrawableWidth(), window->DrawableHeight());
    render_test::BuildStreet();
    render_test::AddWalkers(static_cast<int>(state.range(0)));
    engine::FindObjectOfType<engine::Light>()->shadows = state.range(1) != 0;
    engine.Step(10);  // uploads and first allocations out of the way

    double submitted = 0.0, gathered = 0.0;
    for (auto _ : state) {
        engine.Step();
        submitted += render.Stats().submitMilliseconds;
        gathered += render.Stats().gatherMilliseconds;
        // Wait for the GPU (here the CPU rasteriser) too, so frames do not pile up in the driver.
        glFinish();
    }
    const engine::RenderStats& stats = render.Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["objects"] = stats.objects;
    state.counters["triangles"] = stats.triangles;
    state.counters["submitMs"] = submitted / static_cast<double>(state.iterations());
    state.counters["gatherMs"] = gathered / static_cast<double>(state.iterations());
    render.Detach();
}
// Arguments: walkers, shadows on (1) or off (0).
BENCHMARK(StreetWithWalkers)->Args({0, 1})->Args({300, 1})->Args({300, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
