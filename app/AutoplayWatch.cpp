/*
 * Judges an autoplayed run from inside the engine's frames. Each SampleInput takes the last
 * frame's draw counts, looks for an error in the log, reports the levels the bot has finished, and
 * ends the run through Finish on an error, on enough levels or on a stall. SceneActivated moves
 * the draw counts of the scene left behind into the run's and starts afresh. Summary is meant for
 * after the loop, when the report is complete.
 */
#include "app/AutoplayWatch.h"

#include <fmt/format.h>

#include "app/ProcessMemory.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace horde {
namespace {

// Reads before resetting, so that each peak covers only the time since the line before. The
// division drops the remainder: 2047 kB prints as 1 MB.
std::string MemoryText() {
    const auto now = ProcessMemory::Read();
    ProcessMemory::ResetPeak();
    if (!now) return "  memory unknown";
    return fmt::format("  memory {} MB, peak {} MB", now->residentKb / 1024, now->peakKb / 1024);
}

}  // namespace

AutoplayWatch::AutoplayWatch(const engine::Engine& drawing, AutoplayBot& player, int count, std::string command, std::ostream& lines,
                             bool withMemory)
    : watched(drawing),
      bot(player),
      levels(count),
      out(lines),
      memory(withMemory),
      report(std::move(command)),
      lastProgress(engine::Time::unscaledTime) {}

void AutoplayWatch::SampleInput() {
    if (done) return;
    FrameDraws drawn = FrameDraws::Last(watched);
    drawn.seconds -= sceneStart;
    // The first frame after a scene's start still shows the scene before it.
    if (!sceneJustStarted) levelDraws.KeepMost(drawn);
    sceneJustStarted = false;
    // The first error ends the run before the log is cleared, so the line is still there
    // afterwards.
    for (const std::string& line : engine::Log::Lines())
        if (line.starts_with("error: ")) return Finish(fmt::format("level {}: the game logged \"{}\"", bot.Level(), line));
    // The log is kept for dumps and tests; a long run lets it go level by level.
    engine::Log::Clear();
    for (const LevelRecord& level : bot.TakeFinished()) {
        // Levels beyond the number asked for are dropped, even when several finish in the same
        // frame.
        if (report.Levels() >= levels) break;
        report.Add(level, out, LevelExtras());
        lastProgress = engine::Time::unscaledTime;
    }
    if (report.Levels() >= levels) return Finish(std::nullopt);
    // Only a finished level moves lastProgress, so a game that keeps running without ending one
    // still stops here.
    if (engine::Time::unscaledTime - lastProgress > kStallLimit)
        Finish(fmt::format("level {}: no level ended within {:.0f} s", bot.Level(), kStallLimit));
}

void AutoplayWatch::SceneActivated(engine::Scene& /*scene*/) {
    // Merged before the reset, or the most drawn frame of the scene just left would be lost to the
    // summary.
    runDraws.KeepMost(levelDraws);
    levelDraws = {};
    sceneStart = engine::Time::time;
    sceneJustStarted = true;
}

std::string AutoplayWatch::LevelExtras() const {
    std::string extras = memory ? MemoryText() : std::string();
    if (levelDraws.total >= 0) extras += "  most draws " + levelDraws.Describe();
    return extras;
}

// An empty reason means that the run ended well. Both fields are set before the quit request, so
// whoever reacts to it finds the result ready.
void AutoplayWatch::Finish(std::optional<std::string> why) {
    done = true;
    failure = std::move(why);
    engine::Application::Quit();
}

void AutoplayWatch::Summary() const {
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.Summary(out, real);
    // The last scene has had no successor to merge its counts, so they are added here, to a copy
    // because the method is const.
    FrameDraws most = runDraws;
    most.KeepMost(levelDraws);
    if (most.total >= 0) out << "most draws in a frame: " << most.Describe() << std::endl;
}

}  // namespace horde
