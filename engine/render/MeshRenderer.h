#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Behaviour {
public:
    static void Reflect(Type<MeshRenderer>& type);

    bool castShadows = true;
    bool receiveShadows = true;

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const Mesh> value) { mesh = std::move(value); }

    // The material this renderer shares with others; changing it changes all of them.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own copy of its material, made from the shared one on first use, so that
    // writes through it change this renderer only.
    Material& GetMaterial();
    bool HasOwnMaterial() const { return ownMaterial != nullptr; }
    // What is drawn: the own copy when there is one, else the shared material (may be null).
    const Material* GetDrawnMaterial() const { return ownMaterial ? ownMaterial.get() : sharedMaterial.get(); }

private:
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    std::unique_ptr<Material> ownMaterial;
};

}  // namespace engine
