/*
 * Manages the shared material and the private copy made on demand, and exposes the renderer's
 * settings to reflection.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::Reflect(Type<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
    // The colour on screen: the own copy's once a flash or a tint has made one.
    type.State("color", [](const MeshRenderer& renderer) {
        const Material* drawn = renderer.GetDrawnMaterial();
        return drawn ? Codec<Color>::Save(drawn->GetColor(), SaveContext{}) : Json();
    });
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    sharedMaterial = std::move(value);
    // Without this the old private copy would still be drawn instead of the new material.
    // References from GetMaterial end here.
    ownMaterial.reset();
}

Material& MeshRenderer::GetMaterial() {
    if (!ownMaterial) {
        // With no shared material the copy starts from the defaults. Later changes to the shared
        // one do not reach it.
        ownMaterial = sharedMaterial ? std::make_unique<Material>(*sharedMaterial) : std::make_unique<Material>();
        ownMaterial->name += " (Instance)";
    }
    return *ownMaterial;
}

}  // namespace engine
