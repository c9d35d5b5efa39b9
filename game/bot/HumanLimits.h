#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/bot/BotSkill.h"

// The bot's human side: it notices a new target late or not at all, aims off at first and closer
// as it follows the target, moves its finger no faster than a hand can, and lifts it between
// bursts. Its chances come from a generator of its own, seeded with the launch, so that a seed
// plays the same game and the game's own draws are left as they are.
class HumanLimits {
public:
    HumanLimits(const BotSkill& skill, std::uint64_t seed);

    const BotSkill& Skill() const { return skill; }

    enum class Sight {
        Overlooked,  // not noticed: leave it alone for Skill().overlookedFor
        Reacting,    // noticed, not yet acted on
        Tracking,
    };
    // What the player makes of `target`, this frame's most pressing one, at real time `now`.
    Sight See(engine::Component* target, double now);
    // Nothing to shoot at this frame: the next target is a new one.
    void LoseSight() { seen = nullptr; }

    // How far the aim at the tracked target is off at `now`, as a share of the screen (width and
    // height both counted in widths).
    glm::vec2 AimError(double now) const;
    // `motion` (pixels), cut to what the finger covers in `seconds` on a screen of `pixelsPerUnit`
    // pixels per reference unit.
    glm::vec2 Reach(glm::vec2 motion, float seconds, float pixelsPerUnit) const;
    // Whether the finger is up between bursts at `now`, given whether it is down; each call with it
    // down counts towards the burst.
    bool Resting(bool held, double now);

private:
    double Chance();

    const BotSkill& skill;
    std::mt19937_64 generator;
    engine::Ref<engine::Component> seen;  // so that an enemy made where a dead one lay is a new one
    double seenAt = 0.0;
    glm::vec2 firstError{0.0f};
    double heldSince = -1.0;
    double restUntil = -1.0;
};
