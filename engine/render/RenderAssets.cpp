/*
 * Reads mesh, material and texture assets and resolves their names to shared objects. The Read
 * functions build one asset from its source and report problems through the LoadSite, returning
 * null on failure. The Find functions look names up, and the codecs use them to turn a name in
 * data into a pointer.
 */
#include "engine/render/RenderAssets.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/MaterialParser.h"
#include "engine/render/MeshParser.h"
#include "engine/render/Primitives.h"

namespace engine {

namespace {

// A mesh or material file, named as data names it.
template <class T, class Parse>
std::shared_ptr<const T> ReadNamed(const Json& document, LoadSite& site, Parse parse) {
    auto loaded = std::make_shared<T>();
    loaded->name = site.AssetName();
    // A failed parse discards the half-filled object, so callers get a whole asset or null.
    return parse(document, Json::json_pointer(), site, *loaded) ? loaded : nullptr;
}

template <class T>
Fault Find(const char* kind, const std::string& name, std::shared_ptr<const T>& out) {
    if (auto fault = AssetDatabase::Current().Load(name, out)) return std::string(kind) + " '" + name + "': " + *fault;
    return {};
}

}  // namespace

std::shared_ptr<const Mesh> ReadMesh(const Json& document, LoadSite& site) { return ReadNamed<Mesh>(document, site, ParseMesh); }

std::shared_ptr<const Material> ReadMaterial(const Json& document, LoadSite& site) {
    return ReadNamed<Material>(document, site, ParseMaterial);
}

std::shared_ptr<const TextureImage> ReadTexture(const std::filesystem::path& file, LoadSite& site) {
    auto texture = std::make_shared<TextureImage>();
    if (auto fault = Bitmap::Read(file, *texture)) site.Fail(*fault);
    return site.Failed() ? nullptr : texture;
}

Fault FindMesh(const std::string& name, std::shared_ptr<const Mesh>& out) {
    // Built-in shapes win: a mesh asset named "Box" is not reached through here. For other names
    // this leaves `out` null before the database is asked.
    if ((out = SharedPrimitive(name))) return {};
    return Find("mesh", name, out);
}

Fault FindMaterial(const std::string& name, std::shared_ptr<Material>& out) {
    std::shared_ptr<const Material> found;
    if (auto fault = Find("material", name, found)) return fault;
    // The database hands out const assets; the cast keeps the same object, so a change made
    // through this pointer is shared.
    out = std::const_pointer_cast<Material>(found);
    return {};
}

Fault FindTexture(const std::string& name, std::shared_ptr<const TextureImage>& out) { return Find("texture", name, out); }

Fault Codec<std::shared_ptr<const Mesh>>::Load(const Json& in, std::shared_ptr<const Mesh>& out, LoadContext&) {
    // Cleared first, so null in the data and a value of the wrong type both leave no mesh.
    out = nullptr;
    if (in.is_null()) return {};
    if (!in.is_string()) return "expected a mesh name or null";
    return FindMesh(in.get<std::string>(), out);
}

Fault Codec<std::shared_ptr<Material>>::Load(const Json& in, std::shared_ptr<Material>& out, LoadContext&) {
    out = nullptr;
    if (in.is_null()) return {};
    if (!in.is_string()) return "expected a material name or null";
    return FindMaterial(in.get<std::string>(), out);
}

}  // namespace engine
