#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::Reflect(Type<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    sharedMaterial = std::move(value);
    ownMaterial.reset();
}

Material& MeshRenderer::GetMaterial() {
    if (!ownMaterial) {
        ownMaterial = sharedMaterial ? std::make_unique<Material>(*sharedMaterial) : std::make_unique<Material>();
        ownMaterial->name += " (Instance)";
    }
    return *ownMaterial;
}

}  // namespace engine
