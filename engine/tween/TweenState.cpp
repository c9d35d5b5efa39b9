/*
 * Keeps the clock of one tween and turns elapsed time into the progress its track writes. Advance
 * waits out the delay, has the track read its start value, then applies eased progress until the
 * loops are done and Complete settles the value and runs the callbacks. Kill and Pause only set
 * flags, which Advance checks on its next call.
 */
#include "engine/tween/TweenState.h"

#include <cmath>

#include "engine/core/Component.h"

namespace engine {
namespace {

// Frame lengths are floats: sixty frames of 1/60 s may sum to a hair under one second.
constexpr double kTimeSlack = 1e-6;

GameObject* OwnerOf(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target)) return object;
    if (auto* component = dynamic_cast<Component*>(&target)) return &component->GetGameObject();
    return nullptr;
}

}  // namespace

TweenState::TweenState(Object& tweenTarget, std::unique_ptr<TweenTrack> valueTrack, float length)
    : target(&tweenTarget), owner(OwnerOf(tweenTarget)), track(std::move(valueTrack)), duration(length) {}

bool TweenState::BelongsTo(const Object& object) const {
    return target.Get() == &object || owner.Get() == &object;
}

bool TweenState::IsAlive() const { return !killed && target && !(completed && autoKill); }

bool TweenState::Advance(float seconds) {
    if (!IsAlive()) return false;
    if (paused || completed) return true;
    elapsed += seconds;
    if (elapsed + kTimeSlack < delay) return true;
    // The start value is read after the delay, so changes to the target during the wait count.
    // Restart leaves begun set, so a replay reuses that first start value.
    if (!begun) {
        track->Begin(relative);
        begun = true;
    }
    const double running = elapsed - delay;
    if (AllLoopsDone(running)) {
        Complete();
        return IsAlive();
    }
    track->Apply(ProgressAt(running));
    if (onUpdate) onUpdate();
    return IsAlive();
}

void TweenState::Restart() {
    elapsed = 0.0;
    paused = completed = false;
    if (begun) track->Apply(0.0f);
}

bool TweenState::AllLoopsDone(double running) const {
    if (duration <= 0.0f) return true;  // also keeps a zero-length endless tween from spinning forever
    return loops >= 0 && running + kTimeSlack >= double{duration} * std::max(loops, 1);
}

float TweenState::ProgressAt(double running) const {
    // With a duration of 2 and 3.5 seconds running, loopIndex is 1 and within is 0.75; under Yoyo
    // that odd loop runs backwards, giving 0.25 before easing. AllLoopsDone has already ruled out
    // a zero duration.
    const double loopIndex = std::floor(running / duration);
    const float within = static_cast<float>((running - loopIndex * duration) / duration);
    const bool backwards = loopType == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1;
    return EaseValue(ease, backwards ? 1.0f - within : within);
}

void TweenState::Complete() {
    // Two yoyo loops end back at the start, three at the end value. Writing exactly 0 or 1 makes
    // the final value independent of where the last frame fell.
    const bool endsAtStart = loopType == LoopType::Yoyo && loops % 2 == 0 && loops > 0;
    track->Apply(endsAtStart ? 0.0f : 1.0f);
    completed = true;
    if (onUpdate) onUpdate();
    // A tween killed by its own update callback (or whose target went with it) completes silently.
    if (onComplete && !killed && target) onComplete();
}

}  // namespace engine
