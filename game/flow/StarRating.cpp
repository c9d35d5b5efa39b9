#include "game/flow/StarRating.h"

namespace {

// One star for getting through; a second for a third of the budget left, a third for two thirds.
int ForBudget(float budgetLeft) { return 1 + (budgetLeft >= 1.0f / 3.0f) + (budgetLeft >= 2.0f / 3.0f); }

}  // namespace

int StarRating::Street(bool tasksMet, float budgetLeft) {
    // The finish opens only on the tasks, so a won street has met them; a win without them is
    // still a win, and worth the one star every win has.
    return tasksMet ? ForBudget(budgetLeft) : 1;
}

int StarRating::Boss(float budgetLeft) { return ForBudget(budgetLeft); }

int StarRating::Sniper(int saved, int spawned) {
    if (saved >= spawned) return kMost;
    return 2 * saved >= spawned ? 2 : 1;
}
