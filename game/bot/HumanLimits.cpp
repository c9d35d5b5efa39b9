/*
 * Applies a skill profile to what the bot sees and does. See notes when a target was noticed and
 * draws its first aim error, and AimError shrinks that error from the noted time, so See has to
 * run first for a new target.
 */
#include "game/bot/HumanLimits.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

// The profile is held by reference and must outlive this object.
HumanLimits::HumanLimits(const BotSkill& profile, std::uint64_t seed) : skill(profile), generator(seed) {}

// From the generator's raw bits, which are the same on every standard library.
double HumanLimits::Chance() { return static_cast<double>(generator() >> 11) * 0x1.0p-53; }

HumanLimits::Sight HumanLimits::See(engine::Component* target, double now) {
    if (target != seen.Get()) {
        seen = target;
        if (skill.overlooks > 0.0f && Chance() < skill.overlooks) {
            // Forgotten again, so that the next look at the same target counts as new and draws
            // its chance afresh.
            seen = nullptr;
            return Sight::Overlooked;
        }
        seenAt = now;
        const double angle = Chance() * 2.0 * glm::pi<double>();
        const double size = skill.aimError * (0.5 + 0.5 * Chance());
        firstError = glm::vec2(static_cast<float>(std::cos(angle) * size), static_cast<float>(std::sin(angle) * size));
    }
    return now - seenAt < skill.reaction ? Sight::Reacting : Sight::Tracking;
}

glm::vec2 HumanLimits::AimError(double now) const {
    if (skill.aimError <= 0.0f || skill.errorHalfLife <= 0.0) return glm::vec2(0.0f);
    // The error stays whole until the reaction time is over; with a half-life of 0.5, one second
    // of tracking then leaves a quarter of it.
    const double tracked = std::max(0.0, now - seenAt - skill.reaction);
    return firstError * static_cast<float>(std::exp2(-tracked / skill.errorHalfLife));
}

glm::vec2 HumanLimits::Reach(glm::vec2 motion, float seconds, float pixelsPerUnit) const {
    if (skill.fastestDrag <= 0.0f) return motion;
    const float most = skill.fastestDrag * pixelsPerUnit * seconds;
    const float length = glm::length(motion);
    // Scaling the whole vector keeps the direction of the drag.
    return length > most && length > 0.0f ? motion * (most / length) : motion;
}

bool HumanLimits::Resting(bool held, double now) {
    if (skill.burst <= 0.0) return false;
    if (now < restUntil) return true;
    if (!held) {
        // Lifting early drops the burst so far; a negative time means none is being counted.
        heldSince = -1.0;
        return false;
    }
    if (heldSince < 0.0) heldSince = now;
    if (now - heldSince < skill.burst) return false;
    heldSince = -1.0;
    restUntil = now + skill.rest;
    return true;
}
