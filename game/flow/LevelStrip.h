#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "game/flow/LevelCell.h"

// The start screen's row of levels around the one to be played: the last few won, with their best
// stars, that level in the middle (or as far left as level 1 allows) and the next ones after it.
class LevelStrip : public engine::Behaviour {
public:
    static void Reflect(engine::Type<LevelStrip>& type);

    std::vector<engine::Ref<LevelCell>> cells;  // left to right

    // The first frame: the stored level has been read by then.
    void Start() override;
    // The level the leftmost cell shows when `current` is to be played.
    int FirstShown(int current) const;
};
