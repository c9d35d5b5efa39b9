#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// The player's progress: the level counters, kept for the whole run and mirrored in the store,
// and the passage from one level to the next.
class LevelManager : public engine::Behaviour {
public:
    static void Reflect(engine::Type<LevelManager>& type);

    static inline std::int32_t _numberOfLevel = 1;  // selects the scene and the task count; "Level"
    static inline std::int32_t _passedLevel = 1;    // reported in every event; "LevelPassed"
    static inline std::int32_t countTimesPlayed = 0;  // plays of the current level, for "level_count"

    void Awake() override;

    static void LevelComplete();
    // What LevelComplete stores and reports, without the load: the build index of the next level.
    static int CompleteLevel();
    static void RestartLevel();

    // Build index of the playable scene for a level: boss every third level, otherwise main game
    // for odd levels and sniper game for even ones.
    static int SceneForLevel(std::int32_t level);
    // The analytics parameter string for the scene with this build index, from the counters.
    static std::string EventParameters(int buildIndex);
    // Adds one, staying at the top of a 32-bit counter: no level is ever negative.
    static std::int32_t Next(std::int32_t counter);
};
