#include "engine/tween/PathAnimation.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Codec.h"

namespace engine {

void PathAnimation::Reflect(Type<PathAnimation>& type) {
    RegisterEaseNames();
    RegisterTweenOptionNames();
    type.Field("waypoints", &PathAnimation::waypoints)
        .Field("duration", &PathAnimation::duration)
        .Field("ease", &PathAnimation::ease)
        .Field("pathType", &PathAnimation::pathType)
        .Field("pathMode", &PathAnimation::pathMode)
        .Field("resolution", &PathAnimation::resolution)
        .Field("orientToPath", &PathAnimation::orientToPath)
        .Field("loops", &PathAnimation::loops)
        .Field("loopType", &PathAnimation::loopType)
        .Field("delay", &PathAnimation::delay)
        .Field("relative", &PathAnimation::relative)
        .Field("autoplay", &PathAnimation::autoplay)
        .Method("Play", &PathAnimation::Play)
        .Method("Restart", &PathAnimation::Restart)
        .Method("Pause", &PathAnimation::Pause)
        .Method("Resume", &PathAnimation::Resume)
        .Method("Stop", &PathAnimation::Stop);
}

void PathAnimation::Start() {
    if (autoplay) Play();
}

void PathAnimation::OnDestroy() { tween.Kill(); }

void PathAnimation::Play() {
    if (tween.IsComplete()) {
        tween.Restart();
    } else if (tween.IsActive()) {
        tween.Play();
    } else {
        // Kept after completing, so that a replay starts again from the first start point.
        tween = Tween::Path(GetTransform(), waypoints, duration, {pathType, pathMode, resolution, orientToPath})
                    .SetEase(ease)
                    .SetLoops(loops, loopType)
                    .SetDelay(delay)
                    .SetRelative(relative)
                    .SetAutoKill(false);
    }
}

void PathAnimation::Restart() {
    if (tween.IsActive())
        tween.Restart();
    else
        Play();
}

void PathAnimation::Pause() { tween.Pause(); }

void PathAnimation::Resume() { tween.Play(); }

void PathAnimation::Stop() { tween.Kill(); }

}  // namespace engine
