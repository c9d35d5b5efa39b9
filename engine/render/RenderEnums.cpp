/*
 * Ties the enumerators of six enums to the strings that stand for them in data.
 * RegisterRenderTypes calls it before it registers the components. The strings are separate from
 * the C++ names, so an enumerator can be renamed in code without touching data, while changing a
 * string changes what data must say.
 */
#include "engine/render/RenderEnums.h"

#include "engine/reflect/Codec.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RegisterRenderEnums() {
    RegisterEnum<CameraClear>({{"Sky", CameraClear::Sky}, {"SolidColor", CameraClear::SolidColor}, {"DepthOnly", CameraClear::DepthOnly}});
    RegisterEnum<MaterialShader>({{"Lit", MaterialShader::Lit},
                                  {"Unlit", MaterialShader::Unlit},
                                  {"Additive", MaterialShader::Additive},
                                  {"Transparent", MaterialShader::Transparent}});
    RegisterEnum<TextureScroll>({{"PerSecond", TextureScroll::PerSecond}, {"Offset", TextureScroll::Offset}});
    RegisterEnum<ParticleShape>({{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}});
    RegisterEnum<ParticleSpace>({{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    // A new enumerator needs its own pair here to have a name in data.
    RegisterEnum<ParticleStopAction>({{"None", ParticleStopAction::None},
                                      {"Disable", ParticleStopAction::Disable},
                                      {"Destroy", ParticleStopAction::Destroy}});
}

}  // namespace engine
