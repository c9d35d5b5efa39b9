#pragma once

#include <filesystem>
#include <memory>

#include "engine/assets/AssetDatabase.h"

namespace probe {

// A database at `root` as the current one for as long as a test runs; the default comes back after.
class CurrentAssets {
public:
    explicit CurrentAssets(const std::filesystem::path& root) : database(std::make_shared<engine::AssetDatabase>(root)) {
        engine::AssetDatabase::Use(database);
    }
    ~CurrentAssets() { engine::AssetDatabase::Use(nullptr); }
    CurrentAssets(const CurrentAssets&) = delete;
    CurrentAssets& operator=(const CurrentAssets&) = delete;

    engine::AssetDatabase& operator*() const { return *database; }
    engine::AssetDatabase* operator->() const { return database.get(); }

private:
    std::shared_ptr<engine::AssetDatabase> database;
};

}  // namespace probe
