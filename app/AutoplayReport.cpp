/*
 * Formats finished levels as aligned text and keeps the running totals that the closing summary is
 * made from.
 */
#include "app/AutoplayReport.h"

#include <array>

#include <fmt/format.h>

namespace horde {

std::string AutoplayReport::Line(const LevelRecord& level) {
    static constexpr std::array<const char*, 4> kRows{"citizens", "zombies", "cars", "marauders"};
    std::string line = fmt::format("level {:>3}  scene {} {:<10}  {:<4}  {:6.1f} s ", level.level, level.buildIndex,
                                   level.scene, level.won ? "won" : "lost", level.seconds);
    // Names and counts are paired by index, so kRows must keep the order of the record's rows. A
    // pair of 12 done and 40 total prints as "citizens 12/40".
    for (std::size_t i = 0; i < kRows.size(); ++i)
        line += fmt::format(" {} {}/{}", kRows[i], level.rows[i].done, level.rows[i].total);
    return line + fmt::format("  money {}", level.money);
}

void AutoplayReport::Add(const LevelRecord& level, std::ostream& out, const std::string& extra) {
    ++levels;
    if (level.won) ++won;
    gameSeconds += level.seconds;
    money += level.money;
    // std::endl flushes, so a long run shows each level as it ends.
    out << Line(level) << extra << std::endl;
}

void AutoplayReport::Summary(std::ostream& out, double realSeconds) const {
    // A run that ended before its first level reports 0% instead of dividing by zero; 3 won of 4
    // gives 75.
    const double rate = levels ? 100.0 * won / levels : 0.0;
    out << fmt::format("{}: {} levels played, {} won, {} lost ({:.0f}% won); {:.0f} s of game time in {:.1f} s; money {}",
                       command, levels, won, levels - won, rate, gameSeconds, realSeconds, money)
        << std::endl;
}

}  // namespace horde
