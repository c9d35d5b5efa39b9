/*
 * Plays one layer as two slots: the current state, and the next one while a cross-fade runs. Start
 * has to come before Advance or SamplePose, since both rely on a current state being there.
 * Advance moves the slots on, ends a finished fade and then looks for a transition; SamplePose
 * reads the slots without changing them. Callbacks and events are not called here but queued as
 * notices, in the order they came about.
 */
#include "engine/anim/LayerPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/StateCallbackRegistry.h"

namespace engine {

// Keeps a pointer to the layer, so the controller that owns it must outlive this object and leave
// it in place.
LayerPlayback::LayerPlayback(const AnimatorLayer& animatorLayer) : weight(animatorLayer.weight), layer(&animatorLayer) {}

void LayerPlayback::Start(std::vector<PlaybackNotice>& notices) { Enter(current, layer->defaultState, notices); }

const AnimatorState* LayerPlayback::State(const Playing& playing) const {
    return playing.state < 0 ? nullptr : &layer->states[static_cast<std::size_t>(playing.state)];
}

// Time is not wrapped, so a loop goes past 1: 3 s into a 2 s clip gives 1.5. An exit time above 1
// can therefore wait for later passes.
float LayerPlayback::Normalized(const Playing& playing) const {
    const AnimatorState* state = State(playing);
    if (!state) return 0.0f;
    // A state without a clip has nothing to wait for: it counts as played through.
    return state->Length() > 0.0f ? static_cast<float>(playing.time / state->Length()) : 1.0f;
}

float LayerPlayback::FadeWeight() const {
    return fadeDuration > 0.0f ? std::min(fadeElapsed / fadeDuration, 1.0f) : 1.0f;
}

void LayerPlayback::Advance(float deltaTime, const std::vector<AnimatorParameter>& parameters,
                            std::vector<float>& values, std::vector<PlaybackNotice>& notices) {
    rootMotion = Play(current, deltaTime, notices);
    if (next.state >= 0) {
        // The weight is read before the fade moves on, so root motion uses the frame's starting
        // weight. In a 0.25 s fade with 0.1 s steps it is 0, 0.4 and 0.8, and the third step ends
        // the fade.
        rootMotion = RootMotion::Blend(rootMotion, Play(next, deltaTime, notices), FadeWeight());
        fadeElapsed += deltaTime;
        // Ending the fade before transitions are chosen lets the state that just arrived leave
        // again in the same call.
        if (fadeElapsed >= fadeDuration) {
            Exit(current, notices);
            current = std::move(next);
            next = {};
        }
    }
    if (const AnimatorTransition* transition = ChooseTransition(values))
        Take(*transition, parameters, values, notices);
    // Runs after Take, so a state entered in this call gets its Update too, behind its Enter.
    for (const Playing* playing : {&current, &next})
        for (const auto& callback : playing->callbacks) notices.push_back({PlaybackNotice::Kind::Update, callback});
}

// Needs a slot with a state in it. Without a clip the time still moves on, but there are no events
// and no root motion.
RootMotion LayerPlayback::Play(Playing& playing, float deltaTime, std::vector<PlaybackNotice>& notices) const {
    const AnimatorState& state = *State(playing);
    const double from = playing.time;
    playing.time += double{deltaTime} * state.speed;
    if (!state.clip) return {};
    QueueEvents(state, from, playing.time, notices);
    return RootMotion::Between(state.clip->rootMotion, state.Length(), state.loop, from, playing.time);
}

// Each event fires once for every pass of the clip through its time: the stretch [from, to) of
// playing time is cut into passes, and a held clip's last instant counts once when reached.
void LayerPlayback::QueueEvents(const AnimatorState& state, double from, double to,
                                std::vector<PlaybackNotice>& notices) const {
    const double length = state.Length();
    if (state.events.empty() || to <= from) return;
    if (!state.loop) {
        const double start = std::min(from, length);
        const double end = std::min(to, length);
        // The extra test catches an event at the very end, which the half-open range would miss.
        // For a 1 s clip, a step from 0.9 to 1.1 is cut to [0.9, 1) and fires an event at 1; the
        // next step starts at 1 and doesn't repeat it.
        for (const AnimationEvent& event : state.events)
            if (event.time >= start && (event.time < end || (event.time == length && end == length && start < length)))
                notices.push_back({PlaybackNotice::Kind::Event, nullptr, &event.method});
        return;
    }
    // Starts with the pass that `from` lies in. With a 2 s clip and a step from 3.5 to 4.5, passes
    // 1 and 2 are tried: an event at 1.8 fires at 3.8, and one at 0.2 fires at 4.2.
    for (double pass = std::floor(from / length); pass * length < to; ++pass)
        for (const AnimationEvent& event : state.events) {
            const double at = pass * length + event.time;
            if (at >= from && at < to) notices.push_back({PlaybackNotice::Kind::Event, nullptr, &event.method});
        }
}

const AnimatorTransition* LayerPlayback::ChooseTransition(const std::vector<float>& values) const {
    // During a fade the state being entered counts as the target. Without this, an any-state
    // transition whose condition stays true would restart its own fade on each advance.
    const int target = next.state >= 0 ? next.state : current.state;
    for (const AnimatorTransition& transition : layer->anyStateTransitions)
        if ((transition.to != target || transition.canTransitionToSelf) && Passes(transition, values)) return &transition;
    // A cross-fade runs to its end unless an any-state transition breaks in.
    if (next.state >= 0) return nullptr;
    for (const AnimatorTransition& transition : layer->transitions)
        if (transition.from == current.state && Passes(transition, values)) return &transition;
    return nullptr;
}

// The exit time is measured on the current state, which during a fade is the one fading out. A
// transition without conditions passes on its exit time alone, or at once if it has none.
bool LayerPlayback::Passes(const AnimatorTransition& transition, const std::vector<float>& values) const {
    if (transition.exitTime && Normalized(current) < *transition.exitTime) return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [&](const TransitionCondition& c) {
        const float value = values[static_cast<std::size_t>(c.parameter)];
        switch (c.mode) {
            case ConditionMode::True:
            case ConditionMode::Set: return value != 0.0f;
            case ConditionMode::False: return value == 0.0f;
            case ConditionMode::Greater: return value > c.threshold;
            case ConditionMode::Less: return value < c.threshold;
        }
        return false;
    });
}

void LayerPlayback::Take(const AnimatorTransition& transition, const std::vector<AnimatorParameter>& parameters,
                         std::vector<float>& values, std::vector<PlaybackNotice>& notices) {
    // Only triggers are reset; bools and floats keep their values. This happens once the
    // transition is chosen, so a trigger stays set until a transition uses it.
    for (const TransitionCondition& condition : transition.conditions)
        if (parameters[static_cast<std::size_t>(condition.parameter)].type == ParameterType::Trigger)
            values[static_cast<std::size_t>(condition.parameter)] = 0.0f;
    // Breaking into a cross-fade: the state fading in carries on as the one fading out.
    if (next.state >= 0) {
        Exit(current, notices);
        current = std::move(next);
        next = {};
    }
    // Without a fade the old state's Exit is queued before the new one's Enter. With a fade the
    // Enter comes now, and the Exit waits until the fade ends or is broken into.
    if (transition.duration <= 0.0f) {
        Exit(current, notices);
        Enter(current, transition.to, notices);
        return;
    }
    Enter(next, transition.to, notices);
    fadeElapsed = 0.0f;
    fadeDuration = transition.duration;
}

void LayerPlayback::Enter(Playing& playing, int state, std::vector<PlaybackNotice>& notices) const {
    // Overwrites the slot without queuing Exit, so the caller must have emptied it first.
    playing = {state, 0.0, {}};
    for (const std::string& type : State(playing)->callbacks) {
        std::shared_ptr<StateCallback> callback = StateCallbackRegistry::Instance().Create(type);
        if (!callback) continue;  // unregistered since the controller was read
        notices.push_back({PlaybackNotice::Kind::Enter, callback});
        playing.callbacks.push_back(std::move(callback));
    }
}

// The notices share ownership of the callbacks, so these outlive the cleared slot until their Exit
// has been delivered.
void LayerPlayback::Exit(Playing& playing, std::vector<PlaybackNotice>& notices) {
    for (const auto& callback : playing.callbacks) notices.push_back({PlaybackNotice::Kind::Exit, callback});
    playing = {};
}

// Samples the current state, and touches `scratch` only when another is fading in. Called after
// Advance, it blends with the weight the fade has reached by the end of that step.
void LayerPlayback::SamplePose(Pose& out, Pose& scratch, const Pose& bind) const {
    out.Clear(bind.Size());
    const AnimatorState* state = CurrentState();
    out.Sample(*state, state->clip ? state->clip->ClipTime(current.time, state->loop) : 0.0f);
    const AnimatorState* incoming = NextState();
    if (!incoming) return;
    scratch.Clear(bind.Size());
    scratch.Sample(*incoming, incoming->clip ? incoming->clip->ClipTime(next.time, incoming->loop) : 0.0f);
    out.CrossFade(scratch, FadeWeight(), bind);
}

}  // namespace engine
