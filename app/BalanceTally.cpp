/*
 * Groups finished runs by level and series name, then writes them as CSV rows or a console table.
 * The constructor does all the counting; both writers walk the sorted levels and the given skills,
 * looking up each pair's cell. That lookup throws for a pair without runs, so each skill must
 * match a series that ran at each listed level.
 */
#include "app/BalanceTally.h"

#include <algorithm>

#include <fmt/format.h>

namespace horde {
namespace {

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    // Sorted 10, 20, 30, 40 has middle 2 and gives (20 + 30) / 2 = 25.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

BalanceTally::BalanceTally(const std::vector<BalanceRun>& runs, std::vector<std::string> skillNames)
    : skills(std::move(skillNames)) {
    std::map<std::pair<int, std::string>, std::vector<double>> times;
    for (const BalanceRun& run : runs) {
        Cell& cell = cells[{run.level, run.Series()}];
        ++cell.runs;
        // A failed run still gets a cell, but its level is not listed here: a level where every
        // run failed appears in neither output.
        if (run.failure) {
            ++cell.failed;
            continue;
        }
        if (run.won) ++cell.won;
        scenes[run.level] = run.scene;
        times[{run.level, run.Series()}].push_back(run.seconds);
        if (std::ranges::find(levels, run.level) == levels.end()) levels.push_back(run.level);
    }
    // A cell whose runs all failed gets an empty list here, hence a median of 0.
    for (auto& [key, cell] : cells) cell.medianSeconds = Median(times[key]);
    std::ranges::sort(levels);
}

void BalanceTally::WriteCsv(std::ostream& out) const {
    out << "level,scene,skill,runs,won,failed,win_rate,median_seconds\n";
    for (const int level : levels)
        for (const std::string& skill : skills) {
            const Cell& cell = At(level, skill);
            out << fmt::format("{},{},{},{},{},{},{:.1f},{:.1f}\n", level, SceneOf(level), skill, cell.runs, cell.won, cell.failed,
                               cell.WinRate(), cell.medianSeconds);
        }
}

void BalanceTally::Print(std::ostream& out) const {
    std::string header = fmt::format("{:>5} {:>5}", "level", "scene");
    for (const std::string& skill : skills) header += fmt::format(" | {:>8} {:>6} {:>7}", skill, "won", "median");
    out << header << "\n";
    for (const int level : levels) {
        std::string line = fmt::format("{:>5} {:>5}", level, SceneOf(level));
        for (const std::string& skill : skills) {
            const Cell& cell = At(level, skill);
            // Ten runs, two failed and six won, show as 6/8 and 75%.
            line += fmt::format(" | {:>8} {:>5.0f}% {:>6.1f}s", fmt::format("{}/{}", cell.won, cell.runs - cell.failed),
                                cell.WinRate(), cell.medianSeconds);
        }
        out << line << "\n";
    }
    out.flush();
}

}  // namespace horde
