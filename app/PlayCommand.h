#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace horde {

// `horde play`: the game in a window, from the loading scene (or any scene of the build list).
struct PlayOptions {
    int scene = 0;
    std::string size;             // "WxH"; empty for the default portrait window
    bool fullscreen = false;
    std::string screenshot;       // with `at`: write one PNG there after that many seconds, then quit
    double at = 2.0;
    std::string script;           // steps of a scenario, played in the window by frame
    std::string dump;             // a state dump written there when the window closes
    std::optional<std::uint64_t> seed;  // none: a fresh one for this launch
    std::string dataDir;
    std::string assetsDir;
    bool autoplay = false;      // the bot plays, through the pointer
    bool headless = false;      // with autoplay: no window, on the virtual clock
    int levels = 3;             // with autoplay: levels to play
    std::optional<int> level;   // the level to start at, stored as Level and LevelPassed first
    bool memory = false;        // with autoplay: memory figures on each level line
    std::string skill = "expert";  // with autoplay: how well the bot plays
    bool verbose = false;       // the log's info lines on the console too
};

CLI::App& AddPlayCommand(CLI::App& app, PlayOptions& options);

// The process exit code: 0; 1 when the window could not be opened; 2 with one line on `errors`
// for bad data or a bad command line.
int RunPlay(const PlayOptions& options, std::ostream& errors);

}  // namespace horde
