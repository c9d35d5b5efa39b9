#pragma once

#include <filesystem>

namespace engine {

// Start-up: points every service at its local backend in one data directory (the store file and
// the analytics log), replacing whatever backends were in use.
void OpenLocalServices(const std::filesystem::path& dataDirectory);

}  // namespace engine
