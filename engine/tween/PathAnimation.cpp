/*
 * Publishes the path settings under the names that reflection uses and, when asked for a tween,
 * builds a path tween on its own transform from the values the fields hold at that moment.
 */
#include "engine/tween/PathAnimation.h"

#include "engine/core/Transform.h"

namespace engine {

void PathAnimation::Reflect(Type<PathAnimation>& type) {
    type.Base<TweenPlayer>()
        .Field("waypoints", &PathAnimation::waypoints)
        .Field("pathType", &PathAnimation::pathType)
        .Field("pathMode", &PathAnimation::pathMode)
        .Field("resolution", &PathAnimation::resolution)
        .Field("orientToPath", &PathAnimation::orientToPath);
}

Tween PathAnimation::Create() {
    return Tween::Path(GetTransform(), waypoints, duration, {pathType, pathMode, resolution, orientToPath});
}

}  // namespace engine
