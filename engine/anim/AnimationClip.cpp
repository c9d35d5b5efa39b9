/*
 * Maps playing time into a clip: with length 2, time 5 becomes 1 when looping and 2 otherwise.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::ClipTime(double playingTime, bool looping) const {
    if (looping) return static_cast<float>(std::fmod(std::max(playingTime, 0.0), double{length}));
    return static_cast<float>(std::clamp(playingTime, 0.0, double{length}));
}

}  // namespace engine
