#pragma once

#include <string>
#include <vector>

#include "engine/anim/Curve.h"

namespace engine {

// At `time` of the clip, `method` is called by name on the behaviours of the animator's object.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
};

// The keyframed channels of one node below the animator's object; empty curves are not animated.
struct NodeTrack {
    std::string path;  // "Hips/Spine/Head"
    VectorCurve position;
    RotationCurve rotation;
    VectorCurve scale;
};

// How the object itself travels while the clip plays; applied only when root motion is on.
struct RootMotionTrack {
    VectorCurve position;
    RotationCurve rotation;
    bool Empty() const { return position.Empty() && rotation.Empty(); }
};

// One keyframed animation: local poses of named child nodes over time, root motion and events.
class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<NodeTrack> tracks;
    RootMotionTrack rootMotion;
    std::vector<AnimationEvent> events;  // in time order

    // Where a playing time lands in the clip: wrapped for loops, held at the ends otherwise.
    float ClipTime(double playingTime, bool looping) const;
};

}  // namespace engine
