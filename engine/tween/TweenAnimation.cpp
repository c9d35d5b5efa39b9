/*
 * Turns the settings of a scene object into one tween of a transform. Reflect binds the fields and
 * the kind names to the strings used in data. TweenPlayer::Play calls Create when it needs a new
 * tween; Create picks the transform, has Drive choose the factory for the kind, and adds the clock
 * and the id. Play then puts loops, delay and ease on the result.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"

namespace engine {

void TweenAnimation::Reflect(Type<TweenAnimation>& type) {
    RegisterEnum<TweenKind>({{"Move", TweenKind::Move},
                             {"LocalMove", TweenKind::LocalMove},
                             {"Rotate", TweenKind::Rotate},
                             {"LocalRotate", TweenKind::LocalRotate},
                             {"Scale", TweenKind::Scale},
                             {"ShakePosition", TweenKind::ShakePosition},
                             {"ShakeRotation", TweenKind::ShakeRotation},
                             {"PunchPosition", TweenKind::PunchPosition},
                             {"PunchRotation", TweenKind::PunchRotation}});
    type.Base<TweenPlayer>()
        .Field("target", &TweenAnimation::target)
        .Field("kind", &TweenAnimation::kind)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("rotateMode", &TweenAnimation::rotateMode)
        .Field("realTime", &TweenAnimation::realTime)
        .Field("id", &TweenAnimation::id);
}

// Real time and id are set here because TweenPlayer has no such fields and so cannot add them
// itself.
Tween TweenAnimation::Create() { return Drive(target ? *target : GetTransform()).SetRealTime(realTime).SetId(id); }

Tween TweenAnimation::Drive(Transform& transform) const {
    switch (kind) {
        case TweenKind::Move: return Tween::Move(transform, endValue, duration);
        case TweenKind::LocalMove: return Tween::LocalMove(transform, endValue, duration);
        case TweenKind::Rotate: return Tween::Rotate(transform, endValue, duration, rotateMode);
        case TweenKind::LocalRotate: return Tween::LocalRotate(transform, endValue, duration, rotateMode);
        case TweenKind::Scale: return Tween::Scale(transform, endValue, duration);
        // Shakes take the duration before the strength, the reverse of the argument order of the
        // other kinds.
        case TweenKind::ShakePosition: return Tween::ShakePosition(transform, duration, endValue);
        case TweenKind::ShakeRotation: return Tween::ShakeRotation(transform, duration, endValue);
        case TweenKind::PunchPosition: return Tween::PunchPosition(transform, endValue, duration);
        case TweenKind::PunchRotation: return Tween::PunchRotation(transform, endValue, duration);
    }
    // Reached only when kind holds a value outside the enum; the result is then a
    // default-constructed Tween.
    return {};
}

}  // namespace engine
