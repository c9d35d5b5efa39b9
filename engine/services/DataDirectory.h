#pragma once

#include <filesystem>

namespace engine {

// Where the store and analytics live: $XDG_DATA_HOME/horde, else ~/.local/share/horde, unless
// the command line chose another folder.
class DataDirectory {
public:
    static std::filesystem::path Get();
    static void Override(std::filesystem::path directory);
    static void ClearOverride();
    // The rule without the override, from the environment as it is now.
    static std::filesystem::path FromEnvironment();
};

}  // namespace engine
