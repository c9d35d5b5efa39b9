#pragma once

#include <array>
#include <string>

#include "game/flow/UIInstance.h"

// How one played level went, as its result screen showed it.
struct LevelRecord {
    int level = 0;       // the level number
    int buildIndex = 0;  // its scene
    std::string scene;
    bool won = false;
    double seconds = 0.0;  // of game time from the scene's start to the result screen
    std::array<UIInstance::Row, 4> rows{};  // citizens, zombies, cars, marauders
    int money = 0;
};
