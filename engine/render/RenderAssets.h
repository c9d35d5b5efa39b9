#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/LoadSite.h"
#include "engine/reflect/Codec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextureImage.h"

namespace engine {

// The asset kinds' loaders, registered with RegisterRenderTypes: meshes/<name>.json,
// materials/<name>.json and textures/<name>.png.
std::shared_ptr<const Mesh> ReadMesh(const Json& document, LoadSite& site);
std::shared_ptr<const Material> ReadMaterial(const Json& document, LoadSite& site);
std::shared_ptr<const TextureImage> ReadTexture(const std::filesystem::path& file, LoadSite& site);

// Where mesh, material and texture names come from: the built-in mesh primitives first, then the
// current asset database, each read once and shared. Faults name the asset, then the database's line.
Fault FindMesh(const std::string& name, std::shared_ptr<const Mesh>& out);
// Materials are shared and may be changed in place: every renderer of the material sees it.
Fault FindMaterial(const std::string& name, std::shared_ptr<Material>& out);
Fault FindTexture(const std::string& name, std::shared_ptr<const TextureImage>& out);

// Meshes and materials are written in data as their names.
template <>
struct Codec<std::shared_ptr<const Mesh>> : PlainCopy<std::shared_ptr<const Mesh>> {
    static Json Save(const std::shared_ptr<const Mesh>& mesh, const SaveContext&) { return mesh ? Json(mesh->name) : Json(); }
    static Fault Load(const Json& in, std::shared_ptr<const Mesh>& out, LoadContext&);
};
template <>
struct Codec<std::shared_ptr<Material>> : PlainCopy<std::shared_ptr<Material>> {
    static Json Save(const std::shared_ptr<Material>& material, const SaveContext&) {
        return material ? Json(material->name) : Json();
    }
    static Fault Load(const Json& in, std::shared_ptr<Material>& out, LoadContext&);
};

}  // namespace engine
