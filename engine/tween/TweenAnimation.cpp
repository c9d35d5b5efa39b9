#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"

namespace engine {

void TweenAnimation::Reflect(Type<TweenAnimation>& type) {
    RegisterEaseNames();
    RegisterTweenOptionNames();
    RegisterEnum<TweenKind>({{"Move", TweenKind::Move},
                             {"LocalMove", TweenKind::LocalMove},
                             {"Rotate", TweenKind::Rotate},
                             {"LocalRotate", TweenKind::LocalRotate},
                             {"Scale", TweenKind::Scale},
                             {"ShakePosition", TweenKind::ShakePosition},
                             {"ShakeRotation", TweenKind::ShakeRotation},
                             {"PunchPosition", TweenKind::PunchPosition},
                             {"PunchRotation", TweenKind::PunchRotation}});
    type.Field("target", &TweenAnimation::target)
        .Field("kind", &TweenAnimation::kind)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("rotateMode", &TweenAnimation::rotateMode)
        .Field("duration", &TweenAnimation::duration)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("delay", &TweenAnimation::delay)
        .Field("relative", &TweenAnimation::relative)
        .Field("realTime", &TweenAnimation::realTime)
        .Field("autoplay", &TweenAnimation::autoplay)
        .Field("id", &TweenAnimation::id)
        .Method("Play", &TweenAnimation::Play)
        .Method("Restart", &TweenAnimation::Restart)
        .Method("Pause", &TweenAnimation::Pause)
        .Method("Resume", &TweenAnimation::Resume)
        .Method("Stop", &TweenAnimation::Stop);
}

void TweenAnimation::Start() {
    if (autoplay) Play();
}

void TweenAnimation::OnDestroy() { tween.Kill(); }

void TweenAnimation::Play() {
    if (tween.IsComplete()) {
        tween.Restart();
    } else if (tween.IsActive()) {
        tween.Play();
    } else {
        // Kept after completing, so that a replay starts again from the first start value.
        tween = Create(target ? *target : GetTransform())
                    .SetLoops(loops, loopType)
                    .SetDelay(delay)
                    .SetRelative(relative)
                    .SetRealTime(realTime)
                    .SetId(id)
                    .SetAutoKill(false);
        // Left alone, each kind keeps its own default: shakes run linear.
        if (ease != Ease::Default) tween.SetEase(ease);
    }
}

void TweenAnimation::Restart() {
    if (tween.IsActive())
        tween.Restart();
    else
        Play();
}

void TweenAnimation::Pause() { tween.Pause(); }

void TweenAnimation::Resume() { tween.Play(); }

void TweenAnimation::Stop() { tween.Kill(); }

Tween TweenAnimation::Create(Transform& transform) const {
    switch (kind) {
        case TweenKind::Move: return Tween::Move(transform, endValue, duration);
        case TweenKind::LocalMove: return Tween::LocalMove(transform, endValue, duration);
        case TweenKind::Rotate: return Tween::Rotate(transform, endValue, duration, rotateMode);
        case TweenKind::LocalRotate: return Tween::LocalRotate(transform, endValue, duration, rotateMode);
        case TweenKind::Scale: return Tween::Scale(transform, endValue, duration);
        case TweenKind::ShakePosition: return Tween::ShakePosition(transform, duration, endValue);
        case TweenKind::ShakeRotation: return Tween::ShakeRotation(transform, duration, endValue);
        case TweenKind::PunchPosition: return Tween::PunchPosition(transform, endValue, duration);
        case TweenKind::PunchRotation: return Tween::PunchRotation(transform, endValue, duration);
    }
    return {};
}

}  // namespace engine
