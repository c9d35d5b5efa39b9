#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() { TypeRegistry::Instance().Register<Animator>("Animator"); }

}  // namespace engine
