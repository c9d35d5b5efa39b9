#pragma once

#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animator;

// Advances every enabled animator once a frame, at the animation point of the frame order.
class AnimationSystem : public System {
public:
    void Animate() override;

    // Called by animators as they are enabled and disabled.
    void Join(Animator& animator);
    void Leave(Animator& animator);
    int AnimatorCount() const { return static_cast<int>(animators.size() - emptySlots); }

private:
    void Compact();

    std::vector<Animator*> animators;  // null slots are left by animators that leave mid-frame
    std::size_t emptySlots = 0;
};

}  // namespace engine
