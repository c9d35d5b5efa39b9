/*
 * Turns asset names into shared, cached objects by way of a loader registered for each C++ type. A
 * load looks in the cache, checks the name, builds the path from the kind's folder and extension,
 * confirms that the file lies under the root and then runs the loader. Loaders may load further
 * assets through the same database, and the stack of names in progress catches those that lead
 * back to themselves. The table of kinds and the current database are shared by the whole process,
 * while cache and stack belong to one database.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/Template.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Leaves out what led up to the cycle: chain a, b, c with b again gives "b -> c -> b".
std::string CycleText(const std::vector<std::string>& chain, const std::string& again) {
    std::string text;
    bool inCycle = false;
    for (const std::string& entry : chain) {
        inCycle = inCycle || entry == again;
        if (inCycle) text += entry + " -> ";
    }
    return text + again;
}

// Compares whole path parts, not characters, so "/x/assets2" is not inside "/x/assets".
bool IsInside(const fs::path& path, const fs::path& folder) {
    auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end();
}

Fault CheckRelative(const std::string& relative) {
    if (relative.empty()) return "an empty asset name";
    if (relative.front() == '/' || relative.find('\\') != std::string::npos || fs::path(relative).is_absolute())
        return "'" + relative + "' is not a relative path: assets are named from the assets root";
    for (const fs::path& part : fs::path(relative)) {
        if (part == "..") return "'" + relative + "' leaves the assets root";
        // A trailing slash shows up as an empty last part.
        if (part.empty() || part == ".") return "'" + relative + "' is not a plain path";
    }
    return {};
}

std::shared_ptr<AssetDatabase>& CurrentSlot() {
    static std::shared_ptr<AssetDatabase> current;
    return current;
}

// What is wrong with a JSON file, without the file's name.
Fault JsonFault(const fs::path& file, Json& out) {
    std::string text;
    if (auto fault = ReadRegularFile(file, AssetDatabase::kMaxJsonFileBytes, text)) return fault;
    return ParseJson(text, out);
}

}  // namespace

AssetDatabase::AssetDatabase(fs::path assetsRoot) : root(std::move(assetsRoot)) {
    RegisterCoreTypes();
    RegisterKind<Template>("templates", ".json", &Template::Load);
}

std::map<std::type_index, AssetDatabase::Kind>& AssetDatabase::Kinds() {
    static std::map<std::type_index, Kind> kinds;
    return kinds;
}

AssetDatabase& AssetDatabase::Current() {
    std::shared_ptr<AssetDatabase>& current = CurrentSlot();
    if (!current) current = std::make_shared<AssetDatabase>(DefaultRoot());
    return *current;
}

// Drops the slot's share of the previous database, so a reference from Current() outlives this
// call only if someone else still owns that database.
void AssetDatabase::Use(std::shared_ptr<AssetDatabase> database) { CurrentSlot() = std::move(database); }

fs::path AssetDatabase::DefaultRoot() {
    // A variable set to an empty string counts as unset.
    if (const char* fromEnvironment = std::getenv("HORDE_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        if (auto found = RootAtOrAbove(executable.parent_path())) return *found;
    return "assets";
}

std::optional<fs::path> AssetDatabase::RootAtOrAbove(const fs::path& start) {
    std::error_code error;
    for (fs::path folder = start; !folder.empty(); folder = folder.parent_path()) {
        if (fs::exists(folder / "assets" / "build.json", error)) return folder / "assets";
        // The parent of "/" is "/" itself, so without this break the loop would not end.
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

Fault AssetDatabase::Resolve(const std::string& relative, fs::path& out) const {
    if (auto fault = CheckRelative(relative)) return fault;
    const fs::path candidate = root / relative;
    std::error_code error;
    if (!fs::is_regular_file(candidate, error)) return "no such asset file: " + candidate.string();
    // Both sides are resolved because the root may itself sit behind a link. The second call
    // overwrites `error`, but a failure of the first leaves `real` empty, which IsInside refuses.
    const fs::path real = fs::canonical(candidate, error);
    const fs::path realRoot = fs::canonical(root, error);
    if (error || !IsInside(real, realRoot)) return "'" + relative + "' leaves the assets root through a link";
    out = candidate;
    return {};
}

Fault AssetDatabase::ReadJson(const fs::path& file, Json& out) {
    if (auto fault = JsonFault(file, out)) return file.string() + ": " + *fault;
    return {};
}

bool AssetDatabase::ParseFile(const fs::path& file, Json& out, LoadSite& site) {
    if (auto fault = JsonFault(file, out)) site.Fail(*fault);
    return !site.Failed();
}

Fault AssetDatabase::LoadAny(const std::type_info& type, const std::string& name, std::shared_ptr<const void>& out) {
    const Key key{std::type_index(type), name};
    if (auto cached = cache.find(key); cached != cache.end()) {
        out = cached->second;
        return {};
    }
    // Checked before the folder goes in front, which would hide an empty name or a leading slash
    // from the check in Resolve.
    if (auto fault = CheckRelative(name)) return fault;
    auto kind = Kinds().find(key.first);
    if (kind == Kinds().end()) return "no asset kind is registered for '" + name + "'";
    const std::string relative = kind->second.folder + "/" + name + kind->second.extension;
    if (std::find(loading.begin(), loading.end(), relative) != loading.end())
        return "'" + name + "' refers back to itself: " + CycleText(loading, relative);

    fs::path file;
    if (auto fault = Resolve(relative, file)) return fault;

    LoadSite site(*this, file.string(), name);
    // On the stack only while its loader runs: nested loads of it are cycles, but two siblings may
    // both name the same asset.
    loading.push_back(relative);
    std::shared_ptr<const void> loaded = kind->second.load(file, site);
    loading.pop_back();
    // Failures are not cached, so the next request reads the file again.
    if (!loaded) return site.Failed() ? site.Error() : file.string() + ": the loader gave nothing";
    cache[key] = loaded;
    out = std::move(loaded);
    return {};
}

bool AssetDatabase::IsCached(const std::type_info& type, const std::string& name) const {
    return cache.contains(Key{std::type_index(type), name});
}

}  // namespace engine
