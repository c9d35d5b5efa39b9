#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace horde {

// One level of one seed played by the bot at one skill, in a `horde play` process of its own
// with a fresh data directory, so that it starts at that level with nothing before it.
struct BalanceRun {
    int level = 0;
    std::string skill;
    int seed = 0;

    // Filled in by Play.
    int scene = 0;
    bool won = false;
    double seconds = 0.0;
    std::optional<std::string> failure;  // why the run gave no result

    // Runs `executable` (this program) and reads its level line; `assetsDir` is passed on when given.
    void Play(const std::filesystem::path& executable, const std::string& assetsDir);
    // The figures from a level line of the autoplay's report; false when `line` is none.
    bool ReadLevelLine(const std::string& line);
};

}  // namespace horde
