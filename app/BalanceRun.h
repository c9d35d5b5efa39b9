#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "game/bot/ThriftyBuyer.h"

namespace horde {

// One level of one seed played by the bot at one skill, in a `horde play` process of its own
// with a fresh data directory, so that it starts at that level with nothing before it but, when
// `earned`, the upgrades and the coins left that the levels before it paid for.
struct BalanceRun {
    int level = 0;
    std::string skill;
    int seed = 0;
    bool earned = false;
    ThriftyBuyer::Tiers tiers{};  // when earned
    int coins = 0;                // when earned: left after buying

    // Filled in by Play.
    int scene = 0;
    bool won = false;
    double seconds = 0.0;
    int money = 0;  // the level's total
    std::optional<std::string> failure;  // why the run gave no result

    // The name of its line in the table and the chart: the skill, and "+earned" with upgrades.
    std::string Series() const { return earned ? skill + "+earned" : skill; }

    // Runs `executable` (this program) and reads its level line; `assetsDir` is passed on when given.
    void Play(const std::filesystem::path& executable, const std::string& assetsDir);
    // The figures from a level line of the autoplay's report; false when `line` is none.
    bool ReadLevelLine(const std::string& line);
    // The store an earned run starts from (its level is stored by --level).
    engine::Json StoreWithUpgrades() const;
};

}  // namespace horde
