#pragma once

#include <ostream>
#include <utility>
#include <string>

#include "game/bot/LevelRecord.h"

namespace horde {

// The autoplay's account of its run: one line per level as it ends, then a summary.
class AutoplayReport {
public:
    explicit AutoplayReport(std::string name) : command(std::move(name)) {}

    // `extra` goes at the end of the level's line.
    void Add(const LevelRecord& level, std::ostream& out, const std::string& extra = {});
    // `realSeconds`: wall-clock time of the run.
    void Summary(std::ostream& out, double realSeconds) const;

    int Levels() const { return levels; }
    int Won() const { return won; }

    static std::string Line(const LevelRecord& level);

private:
    std::string command;
    int levels = 0;
    int won = 0;
    double gameSeconds = 0.0;
    long long money = 0;
};

}  // namespace horde
