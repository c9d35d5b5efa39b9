#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Fault.h"

namespace engine {

// Replaces a file so that a crash at any moment leaves either the old or the new contents on
// disk, never a mix: write a temporary beside it, flush it to the device, rename it over. A writer
// holds a lock on its temporary until the rename; the system lets go of it when the writer dies.
class AtomicFile {
public:
    // Temporaries are named after their file: "store.json.tmp-" and six random characters.
    static constexpr const char* TemporaryInfix = ".tmp-";
    // A fault naming the file and the system's reason, or nothing once the new contents are durable.
    static Fault Write(const std::filesystem::path& file, std::string_view contents);
    // Removes the temporaries of the file that writers killed mid-write left behind; those that
    // a live writer holds stay.
    static void RemoveAbandoned(const std::filesystem::path& file);
};

}  // namespace engine
