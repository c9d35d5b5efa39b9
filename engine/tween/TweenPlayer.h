#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"

namespace engine {

// What every tween set up in scene data shares, whatever it drives: its timing, and the calls a
// button or a script makes on it by name. It plays when the object starts unless told otherwise.
class TweenPlayer : public Behaviour {
public:
    static void Reflect(Type<TweenPlayer>& type);

    float duration = 1.0f;
    Ease ease = Ease::Default;  // Default leaves each kind its own: shakes run linear
    int loops = 1;              // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    bool relative = false;
    bool autoplay = true;

    void Start() override;
    void OnDestroy() override;

    // Starts the tween, or resumes it where it was paused.
    void Play();
    // From the start again, delay included.
    void Restart();
    void Pause();
    void Resume();
    // Ends the tween without completing it.
    void Stop();

    bool IsPlaying() const { return tween.IsPlaying(); }

protected:
    // The tween with what only this kind sets; the player adds the timing above.
    virtual Tween Create() = 0;

private:
    Tween tween;
};

}  // namespace engine
