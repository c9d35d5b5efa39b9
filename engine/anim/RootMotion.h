#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct RootMotionTrack;

// How far the object moves over a stretch of playing time, in its own frame at the stretch's start.
struct RootMotion {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};

    // The motion of `track` from playing time `from` to `to` (seconds, loops unwrapped), each
    // completed loop of `length` adding one whole pass of the track.
    static RootMotion Between(const RootMotionTrack& track, float length, bool loop, double from, double to);

    // This motion followed by `next`.
    RootMotion Then(const RootMotion& next) const;
    static RootMotion Blend(const RootMotion& a, const RootMotion& b, float weight);
};

}  // namespace engine
