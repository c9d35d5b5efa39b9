/*
 * Hands the tween player and the two animation components to the type registry, one macro call per
 * type.
 */
#include "engine/tween/RegisterTweenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/PathAnimation.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

void RegisterTweenTypes() {
    HORDE_TYPE(TweenPlayer);
    HORDE_TYPE(TweenAnimation);
    HORDE_TYPE(PathAnimation);
}

}  // namespace engine
