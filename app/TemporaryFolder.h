#pragma once

#include <filesystem>

namespace horde {

// A data directory of its own for a run that was given none, removed when the run ends. Its path
// is empty when none could be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace horde
