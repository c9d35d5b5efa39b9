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

// The game played by the autoplay bot, headless on the virtual clock from the loading scene.
struct AutoplayOptions {
    int levels = 3;
    std::optional<int> level;  // stored as Level and LevelPassed before the start
    std::optional<std::uint64_t> seed;  // none: a fresh one for this launch
    std::string dataDir;       // none: a fresh temporary one, so that a player's progress is left alone
    std::string assetsDir;
    bool memory = false;       // each level line ends with the process's memory
    std::string skill = "expert";  // a BotSkill's name
    bool verbose = false;      // the game's log on the console too
};

// --levels, --level, --skill and --memory on a command.
void AddAutoplayOptions(CLI::App& command, int& levels, std::optional<int>& level, std::string& skill, bool& memory);

// The names --skill takes, the least skilled first.
std::vector<std::string> SkillNames();

// One line per level on `out`, then a summary. 0; 1 when the game failed (an error in its log, a
// level that never ends); 2 with one line on `errors` for bad data. `command` names the run in
// its messages.
int RunAutoplay(const AutoplayOptions& options, const std::string& command, std::ostream& out, std::ostream& errors);

}  // namespace horde
