/*
 * Holds the skill profiles in one constant table and hands out views of it, so the results stay
 * valid for the whole run. Expert takes the last entry, which is why the order of the table
 * matters.
 */
#include "game/bot/BotSkill.h"

#include <algorithm>
#include <array>

namespace {

// The README lists these figures; keep the two alike.
constexpr std::array kSkills{
    BotSkill{.name = "novice", .reaction = 0.4, .fastestDrag = 1500.0f, .aimError = 0.04f, .errorHalfLife = 0.5,
             .leads = false, .burst = 1.2, .rest = 0.35, .overlooks = 0.2f, .overlookedFor = 2.0},
    BotSkill{.name = "casual", .reaction = 0.25, .fastestDrag = 2500.0f, .aimError = 0.02f, .errorHalfLife = 0.35,
             .leads = false, .burst = 2.0, .rest = 0.2, .overlooks = 0.1f, .overlookedFor = 1.5},
    BotSkill{.name = "expert", .leads = true},
};

}  // namespace

std::span<const BotSkill> BotSkill::All() { return kSkills; }

const BotSkill* BotSkill::Named(std::string_view name) {
    // The match is exact and case-sensitive: "Novice" finds nothing.
    const auto found = std::ranges::find(kSkills, name, &BotSkill::name);
    return found == kSkills.end() ? nullptr : &*found;
}

const BotSkill& BotSkill::Expert() { return kSkills.back(); }
