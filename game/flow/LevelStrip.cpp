/*
 * Fills a row of cells with consecutive level numbers once, at Start, fetching the best stars of
 * each level shown and marking the current one.
 */
#include "game/flow/LevelStrip.h"

#include <algorithm>
#include <limits>

#include "game/flow/BestStars.h"
#include "game/flow/LevelManager.h"

void LevelStrip::Reflect(engine::Type<LevelStrip>& type) { type.Field("cells", &LevelStrip::cells); }

void LevelStrip::Start() {
    const int current = LevelManager::_numberOfLevel;
    const int first = FirstShown(current);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int level = first + static_cast<int>(i);
        if (cells[i]) cells[i]->Show(level, BestStars::Of(level), level == current);
    }
}

int LevelStrip::FirstShown(int current) const {
    const int count = static_cast<int>(cells.size());
    // The strip stops at the top of the counter as the counter does.
    const int highestFirst = std::numeric_limits<int>::max() - std::max(count - 1, 0);
    // With 5 cells, level 10 starts the strip at 8, while level 2 would give 0 and is raised to 1.
    // The max keeps the upper bound from falling below the lower, as clamp requires.
    return std::clamp(current - count / 2, 1, std::max(highestFirst, 1));
}
