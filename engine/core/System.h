#pragma once

namespace engine {

class Scene;

// An engine module that takes part in the frame: input, physics, tweens, animation, navigation,
// rendering. Each hook runs at its point of the frame (docs/DESIGN.md, "The frame"; the numbers below).
class System {
public:
    virtual ~System() = default;

    virtual void SampleInput() {}                  // 1
    virtual void Simulate(float /*step*/) {}       // 3: one physics step with its callbacks
    virtual void FixedStepEnded() {}               // 3: after the routines that wait for the step
    virtual void AdvanceTweens() {}                // 6
    virtual void Animate() {}                      // 7
    virtual void Navigate() {}                     // 7, after animation
    virtual void Render() {}                       // 9
    virtual void SceneActivated(Scene& /*scene*/) {}
    virtual void SceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
