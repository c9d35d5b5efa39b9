#pragma once

#include <cstdint>

// What a won level is rated on, by its kind.
enum class StarRule : std::int32_t { Street = 0, Sniper = 1, Boss = 2 };

// One to three stars for a won level. A street gives one for its tasks and one more for each
// third of the truck's budget brought home; the boss counts the budget alone; the sniper counts
// the citizens saved: all of them three, at least half two.
class StarRating {
public:
    static constexpr int kMost = 3;

    static int Street(bool tasksMet, float budgetLeft);
    static int Boss(float budgetLeft);
    static int Sniper(int saved, int spawned);
};
