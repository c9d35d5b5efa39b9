#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// One running tween: its target, its timing, and the track that writes its value.
class TweenState {
public:
    TweenState(Object& target, std::unique_ptr<TweenTrack> track, float duration);

    // Moves the tween on by `seconds`; false once it is over (completed, killed, or its target gone).
    bool Advance(float seconds);
    bool RunsOnRealTime() const { return realTime; }
    // True for the target itself and for the object a target component sits on.
    bool BelongsTo(const Object& object) const;
    bool IsAlive() const;
    bool IsPlaying() const { return IsAlive() && !paused && !completed; }
    bool IsComplete() const { return completed; }

    void Kill() { killed = true; }
    void Pause() { paused = true; }
    void Play() { paused = false; }
    // Back to the start value and from the top, delay included.
    void Restart();

    Ease ease = Ease::Default;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    bool relative = false;
    bool realTime = false;
    bool autoKill = true;  // off: a completed tween waits at its end for Restart or Kill
    std::string id;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

private:
    void Complete();
    float ProgressAt(double runningTime) const;  // eased, loops and yoyo folded in
    bool AllLoopsDone(double runningTime) const;

    Ref<Object> target;
    Ref<GameObject> owner;
    std::unique_ptr<TweenTrack> track;
    float duration;
    double elapsed = 0.0;  // delay included; double, so that many frames sum without drift
    bool begun = false;
    bool paused = false;
    bool completed = false;
    bool killed = false;
};

}  // namespace engine
