#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/LoadSite.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"

namespace engine {

// The project's data files under one root folder. Assets are named by kind and a relative name
// ("zombies/Walker" of kind Template is templates/zombies/Walker.json); names never leave the root,
// not even through a link. Each asset is read once and shared.
class AssetDatabase {
public:
    // Registers the built-in kind (templates) and the core's component types.
    explicit AssetDatabase(std::filesystem::path root);
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The database that names met while the game runs are looked up in: a renderer's mesh, an
    // animator's controller, an image's sprite. Start-up and tests make theirs current with Use;
    // until one does, and after Use(nullptr), it is a database at DefaultRoot().
    static AssetDatabase& Current();
    static void Use(std::shared_ptr<AssetDatabase> database);

    // $HORDE_ASSETS, else the first assets/ folder with a build.json beside the executable or above it.
    static std::filesystem::path DefaultRoot();
    // The first assets/ folder with a build.json in `folder` or a folder above it.
    static std::optional<std::filesystem::path> RootAtOrAbove(const std::filesystem::path& folder);
    const std::filesystem::path& Root() const { return root; }

    // How other modules add a kind, once at start-up, for every database: a folder, a file
    // extension and a loader. A file loader reads the file it is handed, already found inside the
    // root; a JSON loader gets the file parsed. Loaders report faults through the site and return null.
    template <class T>
    using FileLoader = std::function<std::shared_ptr<const T>(const std::filesystem::path& file, LoadSite& site)>;
    template <class T>
    using JsonLoader = std::function<std::shared_ptr<const T>(const Json& document, LoadSite& site)>;
    template <class T>
    static void RegisterFileKind(std::string folder, std::string extension, FileLoader<T> loader) {
        Kinds()[std::type_index(typeid(T))] = {std::move(folder), std::move(extension),
                                             [loader](const std::filesystem::path& file, LoadSite& site) -> std::shared_ptr<const void> {
                                                 return loader(file, site);
                                             }};
    }
    template <class T>
    static void RegisterKind(std::string folder, std::string extension, JsonLoader<T> loader) {
        RegisterFileKind<T>(std::move(folder), std::move(extension),
                            [loader](const std::filesystem::path& file, LoadSite& site) -> std::shared_ptr<const T> {
                                Json document;
                                return ParseFile(file, document, site) ? loader(document, site) : nullptr;
                            });
    }
    // A fault line, or nothing with `out` set.
    template <class T>
    Fault Load(const std::string& name, std::shared_ptr<const T>& out) {
        std::shared_ptr<const void> loaded;
        if (auto fault = LoadAny(typeid(T), name, loaded)) return fault;
        out = std::static_pointer_cast<const T>(loaded);
        return {};
    }
    // The type-erased form, for codecs.
    Fault LoadAny(const std::type_info& kind, const std::string& name, std::shared_ptr<const void>& out);

    // A file under the root by its relative path ("scenes/main.json"), or a fault when the path
    // is malformed, leaves the root or names no file.
    Fault Resolve(const std::string& relative, std::filesystem::path& out) const;
    // Scenes, templates and scripts are read whole, and their parsed tree takes some ten times the
    // text: a file longer than this is refused before anything is read.
    static constexpr std::size_t kMaxJsonFileBytes = std::size_t{64} << 20;
    // Reads and parses any JSON file, a regular file of at most kMaxJsonFileBytes; a fault line
    // names the file and the place of a syntax error.
    static Fault ReadJson(const std::filesystem::path& file, Json& out);
    // A JSON file that is no asset (navigation.json, physics.json), handed to a parser that takes
    // the document, its root pointer and a site for the file: read(document, at, site) -> bool.
    template <class Read>
    Fault ReadFile(const std::filesystem::path& file, Read read) {
        Json document;
        if (auto fault = ReadJson(file, document)) return fault;
        LoadSite site(*this, file.string());
        if (!read(document, Json::json_pointer(), site)) return site.Error();
        return {};
    }

    // Whether anything was loaded under that name, for tests of the cache.
    bool IsCached(const std::type_info& kind, const std::string& name) const;

private:
    struct Kind {
        std::string folder;
        std::string extension;
        std::function<std::shared_ptr<const void>(const std::filesystem::path&, LoadSite&)> load;
    };
    using Key = std::pair<std::type_index, std::string>;

    static std::map<std::type_index, Kind>& Kinds();

    // ReadJson for a loader: false, with the fault at the site, when the file is no JSON.
    static bool ParseFile(const std::filesystem::path& file, Json& out, LoadSite& site);

    std::filesystem::path root;
    std::map<Key, std::shared_ptr<const void>> cache;
    std::vector<std::string> loading;  // names being loaded, outermost first: a repeat is a cycle
};

}  // namespace engine
