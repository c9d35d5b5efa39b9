#include "engine/tween/RegisterTweenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/PathAnimation.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

void RegisterTweenTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<TweenPlayer>("TweenPlayer");
    registry.Register<TweenAnimation>("TweenAnimation");
    registry.Register<PathAnimation>("PathAnimation");
}

}  // namespace engine
