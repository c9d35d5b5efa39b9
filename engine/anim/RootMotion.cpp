/*
 * Turns a root motion track into the move an object makes over a stretch of playing time. Between
 * cuts a looping stretch where the clip restarts, Segment measures each piece in the frame of its
 * own start, and Then chains the pieces. They must be chained in playing order, since each one
 * starts from the heading the last one left.
 */
#include "engine/anim/RootMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"

namespace engine {
namespace {

glm::vec3 PositionAt(const RootMotionTrack& track, float time) {
    return track.position.Empty() ? glm::vec3(0.0f) : track.position.Sample(time);
}
glm::quat RotationAt(const RootMotionTrack& track, float time) {
    return track.rotation.Empty() ? glm::quat(1, 0, 0, 0) : track.rotation.Sample(time);
}

// Within one pass of the clip: the root's move from clip time a to b, seen from its pose at a.
RootMotion Segment(const RootMotionTrack& track, float a, float b) {
    const glm::quat inverseStart = glm::inverse(RotationAt(track, a));
    return {inverseStart * (PositionAt(track, b) - PositionAt(track, a)), inverseStart * RotationAt(track, b)};
}

}  // namespace

RootMotion RootMotion::Between(const RootMotionTrack& track, float length, bool loop, double from, double to) {
    if (track.Empty() || to <= from) return {};
    if (!loop) {
        // Times past the end are held at the end: with a length of 2, a stretch from 1.5 to 3
        // counts as 1.5 to 2, and one from 3 to 4 gives no motion.
        return Segment(track, static_cast<float>(std::min(from, double{length})),
                       static_cast<float>(std::min(to, double{length})));
    }
    // With a length of 2, a stretch from 1.5 to 5 has passes 0 and 2, start 1.5 and end 1, so it
    // becomes 1.5 to 2, one whole pass, then 0 to 1. The times stay double until they are wrapped,
    // which keeps their precision after long play. The length must be above zero here.
    const double firstPass = std::floor(from / length);
    const double lastPass = std::floor(to / length);
    const auto start = static_cast<float>(from - firstPass * length);
    const auto end = static_cast<float>(to - lastPass * length);
    if (firstPass == lastPass) return Segment(track, start, end);
    RootMotion motion = Segment(track, start, length);
    const RootMotion whole = Segment(track, 0.0f, length);
    for (double pass = firstPass + 1; pass < lastPass; ++pass) motion = motion.Then(whole);
    return motion.Then(Segment(track, 0.0f, end));
}

RootMotion RootMotion::Then(const RootMotion& next) const {
    // The next move is given in the frame where this one ends, so it is turned by this rotation
    // before it is added.
    return {position + rotation * next.position, rotation * next.rotation};
}

RootMotion RootMotion::Blend(const RootMotion& a, const RootMotion& b, float weight) {
    const glm::quat near = glm::dot(a.rotation, b.rotation) < 0.0f ? -b.rotation : b.rotation;
    return {glm::mix(a.position, b.position, weight), glm::normalize(a.rotation * (1.0f - weight) + near * weight)};
}

}  // namespace engine
