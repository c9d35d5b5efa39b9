#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Fault.h"

namespace horde {

// How every command's --assets describes itself.
inline constexpr const char* kAssetsOptionHelp =
    "folder of the game's data, the one holding build.json (default: $HORDE_ASSETS, else found beside the "
    "executable, in the installed share/horde/ or in the source tree it was built from)";

// Where the game may find its data, so that the executable runs from any folder, out of any build
// directory and once installed. In the order looked at:
//   the folder given by --assets, then the folder in $HORDE_ASSETS, each taken as it is;
//   an assets/ folder beside the executable or above it (a build inside the source tree);
//   share/horde/ beside the executable's bin/ (an installed copy, whatever its prefix);
//   the assets/ of the source tree the executable was built from.
// A folder searched for counts only when it holds the build list.
struct AssetPlaces {
    std::string given;
    std::string environment;
    std::optional<std::filesystem::path> executableFolder;  // none in the browser
    std::filesystem::path sourceTree;

    // This process's: its --assets, its environment, its executable and the tree it was built from.
    static AssetPlaces OfThisProcess(const std::string& given);
};

// The first root of those places; a fault names every place looked at and the two ways of
// pointing the game at its data.
engine::Fault FindAssetRoot(const AssetPlaces& places, std::filesystem::path& out);

}  // namespace horde
