// Parsing a scene of many flat root objects: the cost per object stays the same from 100 k to
// 1 M roots (items_per_second), so a large scene costs its length and no more.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Json.h"

namespace {

// About 35 bytes a root, as a scene of placed empty objects is written.
std::string FlatScene(long long roots) {
    std::string text = "{\"objects\": [";
    for (long long i = 0; i < roots; ++i) {
        if (i > 0) text += ", ";
        text += "{\"name\": \"Object " + std::to_string(i) + "\", \"active\": true}";
    }
    return text + "]}";
}

void ParseFlatRoots(benchmark::State& state) {
    const std::string text = FlatScene(state.range(0));
    for (auto _ : state) {
        engine::Json document;
        if (auto fault = engine::ParseJson(text, document)) state.SkipWithError(fault->c_str());
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(ParseFlatRoots)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
