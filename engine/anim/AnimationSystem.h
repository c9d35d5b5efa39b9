#pragma once

#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animator;

// Advances every enabled animator once a frame, at the animation point of the frame order.
class AnimationSystem : public System {
public:
    void Animate() override;
    // Reads the controllers, with their clips, of every animator in the scene, switched on or not,
    // so that files are parsed while the scene loads rather than in its first frames.
    void SceneActivated(Scene& scene) override;

    // Called by animators as they are enabled and disabled.
    void Join(Animator& animator);
    void Leave(Animator& animator);
    int AnimatorCount() const { return static_cast<int>(animators.size() - emptySlots); }

private:
    void Compact();
    void PrefetchAhead(std::size_t animator) const;

    std::vector<Animator*> animators;  // null slots are left by animators that leave mid-frame
    std::size_t emptySlots = 0;
};

}  // namespace engine
