#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/BalanceRun.h"

namespace horde {

// The runs of a balance measure, counted per level and skill.
class BalanceTally {
public:
    struct Cell {
        int runs = 0;
        int won = 0;
        int failed = 0;  // runs that gave no result
        double medianSeconds = 0.0;  // of the runs with a result, won or lost
        double WinRate() const { return runs - failed > 0 ? 100.0 * won / (runs - failed) : 0.0; }
    };

    BalanceTally(const std::vector<BalanceRun>& runs, std::vector<std::string> skills);

    const std::vector<int>& Levels() const { return levels; }
    const std::vector<std::string>& Skills() const { return skills; }
    int SceneOf(int level) const { return scenes.at(level); }
    const Cell& At(int level, const std::string& skill) const { return cells.at({level, skill}); }

    // One row per level and skill.
    void WriteCsv(std::ostream& out) const;
    // One line per level: each skill's win rate and median time.
    void Print(std::ostream& out) const;

private:
    std::vector<int> levels;
    std::vector<std::string> skills;
    std::map<int, int> scenes;
    std::map<std::pair<int, std::string>, Cell> cells;
};

}  // namespace horde
