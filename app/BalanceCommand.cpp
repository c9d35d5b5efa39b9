/*
 * Measures how often the bot wins by playing levels, skills and seeds in separate game processes
 * and tallying the results. RunBalance checks its options, plays every combination without
 * upgrades, and, when earned upgrades are asked for, works out from those results what each player
 * could have bought and plays again with that. The second batch therefore needs the first one
 * finished. PlayAll shares a batch among threads, and each BalanceRun carries its inputs in and
 * its results out. The gathered runs then become the table, two CSV files and the chart.
 */
#include "app/BalanceCommand.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/AssetRoot.h"
#include "app/AutoplayCommand.h"
#include "app/BalanceChart.h"
#include "app/BalanceRun.h"
#include "app/BalanceTally.h"
#include "game/flow/Wallet.h"

namespace horde {
namespace {

struct LevelRange {
    int first = 1;
    int last = 1;
};

// Reads "7" as 7 to 7 and "5-12" as 5 to 12: stoi stops at the dash, and the position it leaves in
// used tells where the second number starts. Text that is no number, or too large for an int,
// makes stoi throw and gives nothing.
std::optional<LevelRange> ReadLevels(const std::string& text) {
    LevelRange range;
    char dash = 0;
    std::size_t used = 0;
    try {
        range.first = std::stoi(text, &used);
        if (used == text.size()) return range.last = range.first, range;
        dash = text[used];
        const std::string rest = text.substr(used + 1);
        range.last = std::stoi(rest, &used);
        // Refuses trailing text, which stoi would ignore: "5-12x" reads 12 but uses only two of
        // three characters.
        if (used != rest.size()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (dash != '-' || range.first < 1 || range.last < range.first) return std::nullopt;
    return range;
}

// Empty text means every known skill. One unknown name refuses the whole list, and a repeated name
// counts once, at its first place, so that no run is played twice.
std::optional<std::vector<std::string>> ReadSkills(const std::string& text) {
    const std::vector<std::string> known = SkillNames();
    if (text.empty()) return known;
    std::vector<std::string> skills;
    std::istringstream list(text);
    for (std::string name; std::getline(list, name, ',');) {
        if (std::ranges::find(known, name) == known.end()) return std::nullopt;
        if (std::ranges::find(skills, name) == skills.end()) skills.push_back(name);
    }
    return skills;
}

struct UpgradeChoice {
    bool none = false;
    bool earned = false;
};

// Order and repeats make no difference here. Empty text sets neither choice and is refused, so
// RunBalance has at least one series to play.
std::optional<UpgradeChoice> ReadUpgrades(const std::string& text) {
    UpgradeChoice choice;
    std::istringstream list(text);
    for (std::string name; std::getline(list, name, ',');) {
        if (name == "none") choice.none = true;
        else if (name == "earned") choice.earned = true;
        else return std::nullopt;
    }
    if (!choice.none && !choice.earned) return std::nullopt;
    return choice;
}

// What a level paid a skill's player of one seed: its total when won; when lost, what a replay
// that wins pays on the average (the player goes on only by winning it).
class Earnings {
public:
    // Gathers the pay of each run and, per level and skill, the sum and number of the wins. A
    // failed run counts as not won, whatever it reported before failing. Wins of 100 and 201 give
    // a mean of 150, the half being dropped.
    explicit Earnings(const std::vector<BalanceRun>& runs) {
        std::map<std::pair<int, std::string>, std::pair<long, int>> wins;
        for (const BalanceRun& run : runs) {
            paid[{run.level, run.skill, run.seed}] = run.won && !run.failure ? std::optional<int>(run.money) : std::nullopt;
            if (!run.won || run.failure) continue;
            auto& [sum, count] = wins[{run.level, run.skill}];
            sum += run.money;
            ++count;
        }
        // An entry of wins is made only when a win is added, so the count is at least 1.
        for (const auto& [key, total] : wins) meanWin[key] = static_cast<int>(total.first / total.second);
    }
    // Falls back from the seed's own win to the mean over the seeds that won, and to 0 when no
    // seed won that level at that skill.
    int Of(int level, const std::string& skill, int seed) const {
        const auto found = paid.find({level, skill, seed});
        if (found != paid.end() && found->second) return *found->second;
        const auto mean = meanWin.find({level, skill});
        return mean == meanWin.end() ? 0 : mean->second;
    }

private:
    std::map<std::tuple<int, std::string, int>, std::optional<int>> paid;
    std::map<std::pair<int, std::string>, int> meanWin;
};

// Plays every run, `jobs` at a time, with a progress line on `errors`.
void PlayAll(std::vector<BalanceRun>& runs, int jobs, const std::string& assetsDir, std::ostream& errors) {
    // Linux's link to the running program, so the games are played by this same executable.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    // Hands each index to one thread only, so the threads write to different runs and need no lock
    // for that. The vector must not grow or shrink until they are done.
    std::atomic<std::size_t> next{0};
    std::mutex progress;
    std::size_t done = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < runs.size(); i = next++) {
            runs[i].Play(executable, assetsDir);
            // Guards both the count and the stream. It is taken after the game has ended, so the
            // games themselves still run side by side.
            const std::scoped_lock lock(progress);
            errors << fmt::format("\rhorde balance: {}/{} runs (level {}, {}, seed {})   ", ++done, runs.size(), runs[i].level,
                                  runs[i].skill, runs[i].seed)
                   << std::flush;
        }
    };
    std::vector<std::jthread> workers;
    for (int j = 0; j < jobs; ++j) workers.emplace_back(work);
    // Destroying a jthread waits for it to end, so every run is complete from here on. Without
    // this the function would go on to the final newline while games were still being played.
    workers.clear();
    errors << "\n";
}

// A stream that failed to open or to write stays failed, so the one test after the flush covers
// the opening, the writing and the last buffered bytes.
bool WriteFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
    std::ofstream file(path);
    write(file);
    return static_cast<bool>(file.flush());
}

}  // namespace

// The options are bound by reference and filled when the command line is parsed, so the object
// passed in must still exist then.
CLI::App& AddBalanceCommand(CLI::App& app, BalanceOptions& options) {
    CLI::App& balance = *app.add_subcommand(
        "balance", "the bot plays levels × seeds × skills headless, one process a run, and charts how often each skill wins");
    balance.add_option("--levels", options.levels, "levels to play, A-B or one (default 1-30)")->type_name("A-B");
    balance.add_option("--seeds", options.seeds, "seeds 1 … N of each level (default 10)")->check(CLI::Range(1, 100000));
    balance.add_option("--skills", options.skills, "comma-separated skills (default: every one)")->type_name("LIST");
    balance.add_option("--upgrades", options.upgrades,
                       "comma-separated: none (a fresh store), earned (the upgrades a thrifty player bought with what the "
                       "levels before paid, measured without upgrades); default none")
        ->type_name("LIST");
    balance.add_option("--jobs", options.jobs, "games played at once (default: one a core)")->check(CLI::Range(1, 1024));
    balance.add_option("--out", options.out, "folder for balance.csv, balance-runs.csv and balance.svg (default balance)")
        ->type_name("DIR");
    balance.add_option("--assets", options.assetsDir, kAssetsOptionHelp)->type_name("DIR");
    return balance;
}

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& errors) {
    const auto levels = ReadLevels(options.levels);
    if (!levels) {
        errors << "horde balance: --levels: \"" << options.levels << "\" is not A-B with 1 <= A <= B\n";
        return 2;
    }
    const auto skills = ReadSkills(options.skills);
    if (!skills) {
        errors << "horde balance: --skills: \"" << options.skills << "\" names a skill other than " << fmt::format("{}", fmt::join(SkillNames(), ", "))
               << "\n";
        return 2;
    }
    const std::filesystem::path folder(options.out);
    std::error_code made;
    // Made before any game is played, so a folder that cannot be created is found at once and not
    // after the whole measurement. A folder that already exists is no error.
    std::filesystem::create_directories(folder, made);
    if (made) {
        errors << "horde balance: --out: " << options.out << ": " << made.message() << "\n";
        return 2;
    }

    const auto upgrades = ReadUpgrades(options.upgrades);
    if (!upgrades) {
        errors << "horde balance: --upgrades: \"" << options.upgrades << "\" is not a list of none and earned\n";
        return 2;
    }

    // Without upgrades first: the table's runs, and those whose pay the earned runs spend.
    std::vector<BalanceRun> plain;
    // Earned upgrades depend on the pay of all the levels before, so playing then starts at level
    // 1 whatever the range: 10-12 plays 1 to 12 here.
    for (int level = upgrades->earned ? 1 : levels->first; level <= levels->last; ++level)
        for (const std::string& skill : *skills)
            for (int seed = 1; seed <= options.seeds; ++seed) {
                BalanceRun& run = plain.emplace_back();
                run.level = level;
                run.skill = skill;
                run.seed = seed;
            }
    // hardware_concurrency may return 0 when the number is unknown; that counts as one core.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // More threads than runs would find nothing to do.
    const int jobs = std::min<int>(options.jobs > 0 ? options.jobs : cores, static_cast<int>(plain.size()));
    PlayAll(plain, jobs, options.assetsDir, errors);

    std::vector<BalanceRun> runs;
    std::vector<std::string> series;
    if (upgrades->none) {
        // Leaves out the levels played only for their pay: with 10-12, the runs of levels 1 to 9
        // stay out of the table.
        for (const BalanceRun& run : plain)
            if (run.level >= levels->first) runs.push_back(run);
        series = *skills;
    }
    if (upgrades->earned) {
        const Earnings earnings(plain);
        std::vector<BalanceRun> earned;
        for (const std::string& skill : *skills)
            for (int seed = 1; seed <= options.seeds; ++seed) {
                // Each pair of skill and seed is a player of its own, starting with no coins and
                // no upgrades and going through the levels in order.
                int coins = 0;
                ThriftyBuyer::Tiers tiers{};
                for (int level = 1; level <= levels->last; ++level) {
                    // Spending comes before the run is set up and the level's pay after it, so the
                    // run at level 3 has what levels 1 and 2 paid for, and level 1 starts with
                    // nothing.
                    coins = ThriftyBuyer::Spend(coins, tiers);
                    // Levels below the range still earn and spend, but need no second run.
                    if (level >= levels->first) {
                        BalanceRun& run = earned.emplace_back();
                        run.level = level;
                        run.skill = skill;
                        run.seed = seed;
                        run.earned = true;
                        run.tiers = tiers;
                        run.coins = coins;
                    }
                    // The pay comes from the runs without upgrades, since the earned ones have not
                    // been played yet at this point.
                    coins = Wallet::Added(coins, earnings.Of(level, skill, seed));
                }
            }
        // The number of jobs was fitted to the first batch, which may be the longer one; a thread
        // that finds no index left simply ends.
        PlayAll(earned, jobs, options.assetsDir, errors);
        runs.insert(runs.end(), earned.begin(), earned.end());
        for (const std::string& skill : *skills) series.push_back(skill + "+earned");
    }
    // Puts a skill's two series next to each other, in the order the skills were given:
    // "expert+earned" is cut at the plus sign and ranked as "expert". A name without a plus sign
    // is used whole.
    std::ranges::sort(series, {}, [&](const std::string& name) {
        return std::ranges::find(*skills, name.substr(0, name.find('+'))) - skills->begin();
    });

    const BalanceTally tally(runs, series);
    tally.Print(out);
    // The files are written in turn, and the first that fails stops the rest.
    const bool written = WriteFile(folder / "balance.csv", [&](std::ostream& file) { tally.WriteCsv(file); }) &&
                         WriteFile(folder / "balance-runs.csv",
                                   [&](std::ostream& file) {
                                       file << "level,scene,skill,seed,won,seconds,money,failure\n";
                                       for (const BalanceRun& run : runs)
                                           file << fmt::format("{},{},{},{},{},{:.1f},{},\"{}\"\n", run.level, run.scene, run.Series(),
                                                               run.seed, run.won ? 1 : 0, run.seconds, run.money,
                                                               run.failure.value_or(""));
                                   }) &&
                         WriteFile(folder / "balance.svg", [&](std::ostream& file) { WriteBalanceChart(tally, file); });
    if (!written) {
        errors << "horde balance: " << options.out << ": the results cannot be written\n";
        return 2;
    }
    // Counts the runs that are in the table; those played only for their pay are not among them.
    const auto failed = std::ranges::count_if(runs, [](const BalanceRun& run) { return run.failure.has_value(); });
    for (const BalanceRun& run : runs)
        if (run.failure) errors << fmt::format("horde balance: level {} {} seed {}: {}\n", run.level, run.Series(), run.seed, *run.failure);
    out << fmt::format("horde balance: {} runs with {} jobs, {} failed; written to {}\n", runs.size(), jobs, failed, folder.string());
    // The results are written even when runs failed; the exit code is what tells a script about
    // it.
    return failed ? 1 : 0;
}

}  // namespace horde
