#include "engine/render/RenderAssets.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <typeindex>

#include <fmt/format.h>

#include "engine/render/MaterialParser.h"
#include "engine/render/MeshParser.h"
#include "engine/render/Primitives.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// The nearest assets/ folder with the project's build list at or above `start`, or empty.
fs::path AssetsAbove(fs::path start) {
    std::error_code error;
    for (fs::path folder = std::move(start); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_regular_file(folder / "assets" / "build.json", error)) return folder / "assets";
        if (folder == folder.parent_path()) break;
    }
    return {};
}

fs::path FindDefaultRoot() {
    if (const char* configured = std::getenv("HORDE_ASSETS")) return configured;
    std::error_code error;
    if (fs::path found = AssetsAbove(fs::current_path(error)); !found.empty()) return found;
    if (fs::path found = AssetsAbove(fs::read_symlink("/proc/self/exe", error).parent_path()); !found.empty()) return found;
    return "assets";
}

fs::path& Root() {
    static fs::path root = FindDefaultRoot();
    return root;
}

// Names are relative paths that stay inside their folder.
Fault CheckName(const std::string& name) {
    if (name.empty()) return "an empty name";
    const fs::path path(name);
    if (path.is_absolute()) return "'" + name + "' is not a relative name";
    for (const fs::path& part : path)
        if (part == "..") return "'" + name + "' leaves the assets folder";
    return {};
}

Fault ReadDocument(const fs::path& file, Json& document) {
    std::ifstream in(file);
    if (!in) return file.string() + ": no such file";
    try {
        document = Json::parse(in);
    } catch (const Json::parse_error& error) {
        return fmt::format("{}: not valid JSON at byte {}", file.string(), error.byte);
    }
    return {};
}

template <class T, class Parse>
Fault LoadFile(const std::string& folder, const std::string& name, Parse parse, std::shared_ptr<const void>& out) {
    const fs::path file = Root() / folder / (name + ".json");
    Json document;
    if (auto fault = ReadDocument(file, document)) return fault;
    auto loaded = std::make_shared<T>();
    loaded->name = name;
    if (auto fault = parse(document, *loaded)) return file.string() + ": " + *fault;
    out = std::move(loaded);
    return {};
}

using Cache = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>;

// Loaded assets by kind and name, for the current root.
Cache& Loaded() {
    static Cache cache;
    return cache;
}

Fault DefaultLookup(const std::type_info& kind, const std::string& name, std::shared_ptr<const void>& out) {
    Cache& cache = Loaded();
    const auto key = std::make_pair(std::type_index(kind), name);
    if (auto cached = cache.find(key); cached != cache.end()) {
        out = cached->second;
        return {};
    }
    if (auto fault = CheckName(name)) return fault;
    Fault fault;
    if (kind == typeid(Mesh)) {
        if (auto primitive = SharedPrimitive(name)) out = primitive;
        else fault = LoadFile<Mesh>("meshes", name, ParseMesh, out);
    } else if (kind == typeid(Material)) {
        fault = LoadFile<Material>("materials", name, ParseMaterial, out);
    } else {
        fault = "no render asset of this kind";
    }
    if (!fault) cache[key] = out;
    return fault;
}

RenderAssetLookup& Lookup() {
    static RenderAssetLookup lookup = DefaultLookup;
    return lookup;
}

}  // namespace

void SetRenderAssetLookup(RenderAssetLookup lookup) { Lookup() = lookup ? std::move(lookup) : DefaultLookup; }

void SetRenderAssetRoot(fs::path root) {
    Root() = std::move(root);
    Loaded().clear();
}
const fs::path& RenderAssetRoot() { return Root(); }

Fault FindMesh(const std::string& name, std::shared_ptr<const Mesh>& out) {
    std::shared_ptr<const void> found;
    if (auto fault = Lookup()(typeid(Mesh), name, found)) return "mesh '" + name + "': " + *fault;
    out = std::static_pointer_cast<const Mesh>(found);
    return {};
}

Fault FindMaterial(const std::string& name, std::shared_ptr<Material>& out) {
    std::shared_ptr<const void> found;
    if (auto fault = Lookup()(typeid(Material), name, found)) return "material '" + name + "': " + *fault;
    out = std::const_pointer_cast<Material>(std::static_pointer_cast<const Material>(found));
    return {};
}

Fault Codec<std::shared_ptr<const Mesh>>::Load(const Json& in, std::shared_ptr<const Mesh>& out, LoadContext&) {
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
