#include "engine/render/RegisterRenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/BrokenGlassEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NightVisionEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterDropsEffect.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterRenderEnums();
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Camera>("Camera");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Light>("Light");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<NightVisionEffect>("NightVisionEffect");
    registry.Register<BrokenGlassEffect>("BrokenGlassEffect");
    registry.Register<WaterDropsEffect>("WaterDropsEffect");
}

}  // namespace engine
