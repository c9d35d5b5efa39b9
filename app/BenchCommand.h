#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace horde {

// `horde bench`: the game's scenes headless on the virtual clock, timed frame by frame.
struct BenchOptions {
    std::string scenario;       // one by name; every one when empty
    std::optional<int> frames;  // each scenario's own length when not given
    bool render = false;        // draw every frame into a hidden window, for draw calls and triangles
    std::string script;         // a scenario script that plays the scene, as `horde sim` runs one
    std::string assetsDir;
};

CLI::App& AddBenchCommand(CLI::App& app, BenchOptions& options);

// Prints the table on `out`, a row as each scenario ends. 0, or 2 with one line on `errors`
// naming the scenario and the fault (1 when a scenario's run died).
int RunBench(const BenchOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace horde
