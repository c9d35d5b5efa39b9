/*
 * Reads build.json and layers.json through the asset database and checks them fully before
 * anything takes effect. Both go the same way: resolve and parse the file, take its one top-level
 * array, check the entries while a load site keeps the first fault, and only then hand over the
 * result. A faulty build list leaves the caller's vector as it was, and a faulty layer file leaves
 * the layer names alone.
 */
#include "engine/assets/ProjectFiles.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Layers.h"

namespace engine {
namespace {

using Pointer = Json::json_pointer;

Fault Read(AssetDatabase& assets, const std::string& name, Json& out, std::string& file) {
    std::filesystem::path path;
    if (auto fault = assets.Resolve(name, path)) return fault;
    // Set before parsing, because the callers name their load site by it. A fault returned from
    // this function goes out as it is, since no site exists yet.
    file = path.string();
    return AssetDatabase::ReadJson(path, out);
}

// The one key a project file has, holding an array.
const Json* TopArray(const Json& document, const char* key, LoadSite& site) {
    // The order of the tests matters: indexing a const JSON object with a key it lacks is
    // undefined, so contains() has to come before document[key].
    if (!document.is_object() || !document.contains(key) || !document[key].is_array()) {
        site.Fail(Json::json_pointer(), std::string("expected an object with an array \"") + key + "\"");
        return nullptr;
    }
    return site.CheckKeys(document, Pointer(), {key}) ? &document[key] : nullptr;
}

bool ReadEntry(AssetDatabase& assets, const Json& entry, const Pointer& at, std::vector<SceneEntry>& out, LoadSite& site) {
    // Three required members and a size of 3 leave no room for a fourth key, so this needs no
    // CheckKeys call.
    if (!entry.is_object() || !entry.contains("index") || !entry.contains("name") || !entry.contains("file") ||
        entry.size() != 3)
        return site.Fail(at, "expected {\"index\", \"name\", \"file\"}");
    if (!entry["index"].is_number_integer() || entry["index"].get<long long>() < 0)
        return site.Fail(at / "index", "expected a build index of 0 or more");
    if (!entry["name"].is_string() || entry["name"].get<std::string>().empty())
        return site.Fail(at / "name", "expected a scene name");
    if (!entry["file"].is_string()) return site.Fail(at / "file", "expected a scene file path");
    SceneEntry scene{entry["index"].get<int>(), entry["name"].get<std::string>(), entry["file"].get<std::string>()};
    // Compares with the entries accepted so far, so of two equal ones the later is reported.
    if (std::any_of(out.begin(), out.end(), [&](const SceneEntry& e) { return e.index == scene.index; }))
        return site.Fail(at / "index", "build index " + std::to_string(scene.index) + " is listed twice");
    if (std::any_of(out.begin(), out.end(), [&](const SceneEntry& e) { return e.name == scene.name; }))
        return site.Fail(at / "name", "scene '" + scene.name + "' is listed twice");
    std::filesystem::path file;
    // Resolved only to find a bad path now; the entry keeps the path as the file wrote it.
    if (auto fault = assets.Resolve(scene.file, file)) return site.Fail(at / "file", *fault);
    out.push_back(std::move(scene));
    return true;
}

}  // namespace

Fault ProjectFiles::ReadBuildList(AssetDatabase& assets, std::vector<SceneEntry>& out) {
    Json document;
    std::string file;
    if (auto fault = Read(assets, "build.json", document, file)) return fault;
    LoadSite site(assets, file);
    const Json* scenes = TopArray(document, "scenes", site);
    std::vector<SceneEntry> entries;
    // A null scenes skips the loop, and the fault TopArray left in the site is returned below.
    for (std::size_t i = 0; scenes && i < scenes->size(); ++i)
        if (!ReadEntry(assets, (*scenes)[i], Pointer("/scenes") / i, entries, site)) break;
    if (site.Failed()) return site.Error();
    out = std::move(entries);
    return {};
}

Fault ProjectFiles::ReadLayers(AssetDatabase& assets) {
    Json document;
    std::string file;
    if (auto fault = Read(assets, "layers.json", document, file)) return fault;
    LoadSite site(assets, file);
    const Json* names = TopArray(document, "layers", site);
    if (names && names->size() > Layers::kCount) site.Fail(Pointer("/layers"), "there are only 32 layers");
    for (std::size_t i = 0; names && i < names->size() && !site.Failed(); ++i)
        if (!(*names)[i].is_string()) site.Fail(Pointer("/layers") / i, "expected a layer name (\"\" for none)");
    if (site.Failed()) return site.Error();
    Layers::ResetNames();
    // names cannot be null here: TopArray returns null only after recording a fault, and that has
    // already returned.
    for (std::size_t i = 0; i < names->size(); ++i) Layers::SetName(static_cast<int>(i), (*names)[i].get<std::string>());
    return {};
}

}  // namespace engine
