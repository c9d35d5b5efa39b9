#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace horde {

// `horde balance`: every level of a range played by the bot at each skill with each seed, one
// headless `horde play` process a run, to measure how hard the levels are.
struct BalanceOptions {
    std::string levels = "1-30";  // "A-B" or one level
    int seeds = 10;               // seeds 1 … seeds
    std::string skills;           // comma-separated names; empty: every skill
    std::string upgrades = "none";  // comma-separated: none (a fresh store), earned (what the levels before paid for)
    int jobs = 0;                 // processes at once; 0: one a core
    std::string out = "balance";  // folder of balance.csv, balance-runs.csv and balance.svg
    std::string assetsDir;
};

CLI::App& AddBalanceCommand(CLI::App& app, BalanceOptions& options);

// Prints the table on `out` and a progress line on `errors`. 0; 1 when a run failed; 2 with one
// line on `errors` for a bad option or an output that cannot be written.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace horde
