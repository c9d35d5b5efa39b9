#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/sim/Selector.h"

namespace engine {

class AssetDatabase;
class Engine;
class ScenarioStepRunner;
class ScriptedPointer;

// A script of timed steps run against the engine on its virtual clock: pointer input, calls and
// field sets by name, spawns, scene loads, time scale and state dumps. Bug reports and scenario
// tests are written as such scripts; assets/README.md lists the steps.
class Scenario {
public:
    // Takes each dump as it is made, so that a run holds one at a time; a fault ends the run.
    using DumpSink = std::function<Fault(const Json& dump)>;

    struct RunOptions {
        double seconds = -1;            // virtual real time to run; below 0: to the last step, plus one frame
        std::vector<Selector> select;   // the objects the dumps show; all when empty
        ScriptedPointer* pointer = nullptr;
        DumpSink dump;                  // none: no dumps are made, since a dump of the whole scene costs
    };

    // The longest run a script or a command line may ask for, in virtual seconds, and the finest
    // clock it may run on: bounds that keep every frame number a script can name countable.
    static constexpr double kLongestRun = 24 * 60 * 60;
    static constexpr double kMaxFps = 1000;

    // Reads {"steps": [...]}. A fault is one line naming the file, the step and what is wrong.
    static Fault Read(const std::filesystem::path& file, Scenario& out);
    static Fault Parse(const Json& document, const std::string& file, Scenario& out);

    // Runs frame after frame, each step just before the frame it is due in; with `options.dump`,
    // it gets one dump per dump step and a last one named "end".
    Fault Run(Engine& engine, AssetDatabase& assets, const RunOptions& options) const;

    // Plays the steps against an engine whose frames someone else runs (a window's loop).
    class Player;

private:
    struct Step {
        double at = 0;          // seconds of virtual real time, when frame is below 0
        long long frame = -1;
        std::string kind;
        Json data;
        std::string pointer;    // "/steps/3", for error lines
    };

    std::string file;
    std::vector<Step> steps;
};

// Call BeforeFrame with each frame's index, from 0, before that frame runs.
class Scenario::Player {
public:
    Player(const Scenario& scenario, Engine& engine, AssetDatabase& assets, RunOptions options);
    ~Player();
    Fault BeforeFrame(long long frame);
    // The frame after the last step's.
    long long EndFrame() const;

private:
    long long DueFrame(const Step& step) const;

    const Scenario& scenario;
    Engine& engine;
    RunOptions options;
    std::vector<const Step*> order;
    std::size_t next = 0;
    const Step* lastLoad = nullptr;
    std::unique_ptr<ScenarioStepRunner> runner;
};

}  // namespace engine
