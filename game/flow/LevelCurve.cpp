/*
 * Interpolates linearly between two values by level number, held at both ends.
 */
#include "game/flow/LevelCurve.h"

#include <algorithm>

double LevelCurve::At(int level) const {
    // Returning here also keeps the division below from having a zero divisor.
    if (lastLevel <= 1) return last;
    const double along = std::clamp(static_cast<double>(level - 1) / (lastLevel - 1), 0.0, 1.0);
    return first + (last - first) * along;
}
