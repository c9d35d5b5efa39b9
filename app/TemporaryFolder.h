#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Fault.h"

namespace horde {

// A fresh folder under the system's temporary directory, removed with everything in it when this
// goes: the data directory of a headless run that was given none. `path` is empty when no folder
// could be made, and `fault` then says where it was tried and why it failed.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path path;
    engine::Fault fault;
};

}  // namespace horde
