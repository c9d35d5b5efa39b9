/*
 * Connects the render module to the engine's data: first the enum names, then the asset kinds,
 * then the component types. Each asset kind ties a folder and a file extension to a reader from
 * RenderAssets.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/render/RenderAssets.h"
#include "engine/assets/AssetDatabase.h"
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
    AssetDatabase::RegisterKind<Mesh>("meshes", ".json", &ReadMesh);
    AssetDatabase::RegisterKind<Material>("materials", ".json", &ReadMaterial);
    // Registered as a file kind because its reader takes the path of the image, while the mesh and
    // material readers take a parsed JSON document.
    AssetDatabase::RegisterFileKind<TextureImage>("textures", ".png", &ReadTexture);
    HORDE_TYPE(Camera);
    HORDE_TYPE(MeshRenderer);
    HORDE_TYPE(Light);
    HORDE_TYPE(RenderSettings);
    HORDE_TYPE(LineRenderer);
    HORDE_TYPE(ParticleSystem);
    HORDE_TYPE(NightVisionEffect);
    HORDE_TYPE(BrokenGlassEffect);
    HORDE_TYPE(WaterDropsEffect);
}

}  // namespace engine
