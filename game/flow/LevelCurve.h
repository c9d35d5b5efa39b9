#pragma once

// A setting that changes with the level number: `first` at level 1, moving evenly to `last` at
// level `lastLevel` and staying there.
struct LevelCurve {
    double first = 0.0;
    double last = 0.0;
    int lastLevel = 1;

    double At(int level) const;
};
