#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace horde {

// `horde sim`: one scene headless on the virtual clock, driven by a script, with state dumps.
struct SimOptions {
    std::optional<int> scene;        // a build index
    std::string sceneFile;           // or a scene file from anywhere
    std::optional<int> level;
    std::uint64_t seed = 1;
    double fps = 60.0;
    std::string size;  // "WxH" of the headless screen; empty for 540x960
    std::optional<double> seconds;
    std::string script;
    std::string dump;
    std::vector<std::string> select;
    std::string dataDir;
    std::string assetsDir;
};

CLI::App& AddSimCommand(CLI::App& app, SimOptions& options);

// 0, or 2 with one line on `errors` naming the file, the place and the fault.
int RunSim(const SimOptions& options, std::ostream& errors);

}  // namespace horde
