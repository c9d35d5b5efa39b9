#pragma once

#include <optional>

namespace engine {

// The one writer of the time scale and the physics step. Whatever wants the game's time slowed or
// stopped claims a scale at a priority of its own and releases it when done; the highest claim
// wins, and the claims beneath it come back as they stand once it is released. The step follows
// the scale the same way for every claim (the normal step times the scale), so that physics keeps
// as many steps to a game second however time was slowed; a stopped clock keeps the step of the
// highest running claim, so that time resumes on the step it stopped on.
// A claim lives no longer than its scene: the engine drops every claim when it replaces the scene.
class TimeOwner {
public:
    static constexpr float kNormalStep = 0.02f;  // the physics step at normal speed

    // Sets (or moves) the claim of `priority`, a higher one winning over a lower.
    static void Claim(int priority, float scale);
    static void Release(int priority);
    static std::optional<float> ClaimOf(int priority);
    // Normal time and no claims.
    static void Reset();
};

}  // namespace engine
