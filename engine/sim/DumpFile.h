#pragma once

#include <filesystem>
#include <fstream>

#include "engine/core/Fault.h"
#include "engine/core/Json.h"

namespace engine {

// State dumps written as they are made, into one JSON document, {"dumps": [...]} indented by two:
// a run holds one dump at a time, however many it makes. The file is opened at the first dump.
class DumpFile {
public:
    explicit DumpFile(std::filesystem::path file) : path(std::move(file)) {}

    Fault Write(const Json& dump);
    // Ends the document; a fault when any of it could not be written.
    Fault Close();
    // What a failed run wrote goes again, so that no half document is taken for its dumps.
    void Discard();

private:
    Fault Checked();

    std::filesystem::path path;
    std::ofstream out;
    bool opened = false;
};

}  // namespace engine
