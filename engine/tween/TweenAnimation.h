#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"

namespace engine {

// Which transform value a TweenAnimation drives. For shakes and punches the end value is the
// strength or the punch.
enum class TweenKind { Move, LocalMove, Rotate, LocalRotate, Scale, ShakePosition, ShakeRotation, PunchPosition, PunchRotation };

// A tween of a transform set up in scene data, played when the object starts or on call.
class TweenAnimation : public Behaviour {
public:
    static void Reflect(Type<TweenAnimation>& type);

    Ref<Transform> target;  // null: this object's own transform
    TweenKind kind = TweenKind::Move;
    glm::vec3 endValue{0.0f};
    RotateMode rotateMode = RotateMode::Shortest;  // for the rotate kinds
    float duration = 1.0f;
    Ease ease = Ease::Default;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    bool relative = false;
    bool realTime = false;
    bool autoplay = true;
    std::string id;

    void Start() override;
    void OnDestroy() override;

    // Starts the tween, or resumes it where it was paused.
    void Play();
    // From the start value again, delay included.
    void Restart();
    void Pause();
    void Resume();
    // Ends the tween without completing it.
    void Stop();

    bool IsPlaying() const { return tween.IsPlaying(); }

private:
    Tween Create(Transform& transform) const;

    Tween tween;
};

}  // namespace engine
