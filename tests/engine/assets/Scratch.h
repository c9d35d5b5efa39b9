#pragma once

#include <string>

#include "tests/support/TempDirectory.h"

namespace probe {

// A path in a folder of this test process's own, removed when the process ends: ctest runs each
// test as a process of its own, many at once, and they must not share files.
inline std::string Scratch(const std::string& name) {
    static const TempDirectory folder;
    return (folder / name).string();
}

}  // namespace probe
