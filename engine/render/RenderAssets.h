#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/reflect/Codec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Where mesh and material names come from. By default: the built-in primitives, then
// meshes/<name>.json and materials/<name>.json under the assets root, each read once and shared.
// The project's asset database can take over every lookup through SetRenderAssetLookup.
using RenderAssetLookup = std::function<Fault(const std::type_info& kind, const std::string& name, std::shared_ptr<const void>& out)>;
void SetRenderAssetLookup(RenderAssetLookup lookup);  // an empty lookup restores the default

// $HORDE_ASSETS, else the nearest assets/ folder holding build.json at or above the working
// directory, else at or above the executable's folder.
void SetRenderAssetRoot(std::filesystem::path root);
const std::filesystem::path& RenderAssetRoot();

Fault FindMesh(const std::string& name, std::shared_ptr<const Mesh>& out);
// Materials are shared and may be changed in place: every renderer of the material sees it.
Fault FindMaterial(const std::string& name, std::shared_ptr<Material>& out);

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
