#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/Fault.h"

namespace engine {

// Reads a whole file that came from outside: only a regular file (a pipe would wait for a writer
// for ever, a device would never end) and none longer than `maxBytes`, so that what is held is
// bounded by what the caller can use and never by what the file claims. The fault has no file name.
Fault ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out);

}  // namespace engine
