// Cutting the navigation mesh of a main-game street (road and two pavements, 1,230 m long): the
// pause the first agent of a level waits for.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace {

engine::NavGeometry Street() {
    engine::NavGeometry geometry;
    const glm::mat4 identity(1.0f);
    geometry.AddBox(identity, {0, -0.05f, 585}, {10, 0.1f, 1230}, true);
    for (const float side : {-7.0f, 7.0f}) geometry.AddBox(identity, {side, 0.1f, 585}, {4, 0.2f, 1230}, true);
    return geometry;
}

void CutAMainStreet(benchmark::State& state) {
    const engine::NavGeometry geometry = Street();
    engine::NavSettings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) {
        std::unique_ptr<engine::NavMesh> mesh;
        if (engine::NavMesh::Build(geometry, settings, mesh)) state.SkipWithError("the street could not be cut");
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(CutAMainStreet)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);  // cell size in cm

}  // namespace

BENCHMARK_MAIN();
