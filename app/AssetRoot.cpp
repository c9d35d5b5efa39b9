/*
 * Settles on one folder for the game's data, or on a fault that tells the player how to name one.
 * What the process knows is first gathered into a plain AssetPlaces, and the search works from
 * that value and the disk alone. A folder named outright decides the matter, found or not; the
 * other places are tried only when none is named.
 */
#include "app/AssetRoot.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/assets/AssetDatabase.h"

namespace horde {
namespace fs = std::filesystem;

namespace {

constexpr const char* kBuildList = "build.json";
constexpr const char* kHowToChoose = "set HORDE_ASSETS or pass --assets with the folder that holds the game's build.json";

// The error_code overload reports a path that cannot be examined as no root instead of throwing. A
// directory called build.json does not count either.
std::optional<fs::path> IfRoot(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_regular_file(folder / kBuildList, error)) return std::nullopt;
    return folder;
}

// A folder the player named must be the right one: searching on past it would run other data.
engine::Fault Given(const fs::path& folder, const char* givenBy, fs::path& out) {
    const auto root = IfRoot(folder);
    if (!root)
        return fmt::format("no such asset file: {} (the assets folder given by {}); {}", (folder / kBuildList).string(),
                           givenBy, kHowToChoose);
    // Written only on success, so a fault leaves the caller's path as it was.
    out = *root;
    return {};
}

struct Place {
    std::string named;  // as a fault lists it
    std::optional<fs::path> root;
};

std::vector<Place> PlacesSearched(const AssetPlaces& places) {
    std::vector<Place> searched;
    if (const auto& folder = places.executableFolder) {
        searched.push_back({fmt::format("assets/ in {} or a folder above it", folder->string()),
                            engine::AssetDatabase::RootAtOrAbove(*folder)});
        // An executable in /opt/horde/bin gives /opt/horde/share/horde. The ".." is resolved on
        // the text alone, without following links.
        const fs::path installed = (*folder / ".." / "share" / "horde").lexically_normal();
        searched.push_back({installed.string(), IfRoot(installed)});
    }
    searched.push_back({places.sourceTree.string(), IfRoot(places.sourceTree)});
    return searched;
}

}  // namespace

AssetPlaces AssetPlaces::OfThisProcess(const std::string& given) {
    AssetPlaces places{given, "", std::nullopt, HORDE_SOURCE_ASSETS};
    // An unset variable comes back as null, which a std::string cannot be assigned from. Unset and
    // empty both end up as "not given".
    if (const char* variable = std::getenv("HORDE_ASSETS")) places.environment = variable;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) places.executableFolder = executable.parent_path();
    return places;
}

engine::Fault FindAssetRoot(const AssetPlaces& places, fs::path& out) {
    if (!places.given.empty()) return Given(places.given, "--assets", out);
    if (!places.environment.empty()) return Given(places.environment, "HORDE_ASSETS", out);
    std::vector<std::string> looked;
    for (const Place& place : PlacesSearched(places)) {
        if (place.root) {
            out = *place.root;
            return {};
        }
        looked.push_back(place.named);
    }
    return fmt::format("no such asset file: {} in {}; {}", kBuildList, fmt::join(looked, ", "), kHowToChoose);
}

}  // namespace horde
