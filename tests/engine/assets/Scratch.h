#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace probe {

// A path in a folder of this test process's own, removed when the process ends: ctest runs each
// test as a process of its own, many at once, and they must not share files.
inline std::string Scratch(const std::string& name) {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::path(testing::TempDir()) / ("horde-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return (folder.path / name).string();
}

}  // namespace probe
