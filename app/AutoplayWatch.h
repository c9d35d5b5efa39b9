#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "app/AutoplayReport.h"
#include "app/FrameDraws.h"
#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "game/bot/AutoplayBot.h"

namespace horde {

// Follows an autoplayed run frame by frame: writes each level's line as the bot leaves it, and
// ends the run when enough levels are played or the game fails (an error in the log, a level
// that never ends). In a window it asks the application to quit. While the engine draws, each
// line also names the level's frame of the most draw calls, and the summary the run's.
class AutoplayWatch : public engine::System {
public:
    // With `memory`, each level's line ends with the process's memory at the level's end and its peak in the level.
    AutoplayWatch(const engine::Engine& engine, AutoplayBot& bot, int levels, std::string command, std::ostream& out,
                  bool memory = false);

    void SampleInput() override;
    void SceneActivated(engine::Scene& scene) override;

    bool Done() const { return done; }
    // Why the game failed, or nothing.
    const std::optional<std::string>& Failure() const { return failure; }
    void Summary() const;

    // Real seconds (virtual ones headless) a run may go without finishing a level.
    static constexpr double kStallLimit = 600.0;

private:
    void Finish(std::optional<std::string> why);
    std::string LevelExtras() const;

    const engine::Engine& watched;
    AutoplayBot& bot;
    int levels;
    std::ostream& out;
    bool memory;
    AutoplayReport report;
    double lastProgress = 0.0;
    bool done = false;
    std::optional<std::string> failure;
    // A level's count from its scene's start to its line, so that the result screen it ends on is
    // its own; the seconds count from the scene's start.
    FrameDraws levelDraws, runDraws;
    double sceneStart = 0.0;
    bool sceneJustStarted = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

}  // namespace horde
