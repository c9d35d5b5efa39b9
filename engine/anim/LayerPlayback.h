#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Pose.h"
#include "engine/anim/RootMotion.h"
#include "engine/anim/StateCallback.h"

namespace engine {

// Something a layer's advance asks the animator to deliver once the frame's pose is applied:
// a state callback hook, or an event by method name.
struct PlaybackNotice {
    enum class Kind { Enter, Update, Exit, Event };
    Kind kind;
    std::shared_ptr<StateCallback> callback;
    const std::string* method = nullptr;
};

// The playing side of one controller layer: its current state, the cross-fade into the next, and
// the transitions it takes on the animator's parameters.
class LayerPlayback {
public:
    explicit LayerPlayback(const AnimatorLayer& layer);

    float weight;

    // Enters the layer's default state.
    void Start(std::vector<PlaybackNotice>& notices);
    // Moves clip time on by `deltaTime` (the animator's time), takes at most one transition and
    // consumes the triggers that fired it.
    void Advance(float deltaTime, const std::vector<AnimatorParameter>& parameters, std::vector<float>& values,
                 std::vector<PlaybackNotice>& notices);
    // This frame's pose, cross-fades blended, into `out`; `scratch` is working space.
    void SamplePose(Pose& out, Pose& scratch, const Pose& bind) const;
    const RootMotion& FrameRootMotion() const { return rootMotion; }

    const AnimatorState* CurrentState() const { return State(current); }
    const AnimatorState* NextState() const { return State(next); }
    double CurrentTime() const { return current.time; }
    float NormalizedTime() const { return Normalized(current); }

private:
    struct Playing {
        int state = -1;
        double time = 0.0;  // seconds played, loops unwrapped
        std::vector<std::shared_ptr<StateCallback>> callbacks;
    };

    const AnimatorState* State(const Playing& playing) const;
    float Normalized(const Playing& playing) const;
    float FadeWeight() const;

    RootMotion Play(Playing& playing, float deltaTime, std::vector<PlaybackNotice>& notices) const;
    void QueueEvents(const AnimatorState& state, double from, double to, std::vector<PlaybackNotice>& notices) const;
    const AnimatorTransition* ChooseTransition(const std::vector<float>& values) const;
    bool Passes(const AnimatorTransition& transition, const std::vector<float>& values) const;
    void Take(const AnimatorTransition& transition, const std::vector<AnimatorParameter>& parameters,
              std::vector<float>& values, std::vector<PlaybackNotice>& notices);
    void Enter(Playing& playing, int state, std::vector<PlaybackNotice>& notices) const;
    static void Exit(Playing& playing, std::vector<PlaybackNotice>& notices);

    const AnimatorLayer* layer;
    Playing current;
    Playing next;  // a state while cross-fading into it
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    RootMotion rootMotion;
};

}  // namespace engine
