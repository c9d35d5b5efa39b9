/*
 * Lets a test write a template as JSON and get it back as a loaded asset, through a real asset
 * database over a temporary folder.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "tests/support/TempDirectory.h"

namespace testing_support {

// Templates written by the test into an assets folder of its own.
class TemplateFolder {
public:
    TemplateFolder() : assets(folder.path) { std::filesystem::create_directories(folder / "templates"); }

    engine::Asset<engine::Template> Write(const std::string& name, const std::string& json) {
        TempDirectory::Write(folder / ("templates/" + name + ".json"), json);
        std::shared_ptr<const engine::Template> loaded;
        EXPECT_EQ(assets.Load(name, loaded), std::nullopt);
        return {name, loaded};
    }

private:
    // Declared before the database, so the folder exists when the database is built and outlives
    // it.
    TempDirectory folder;
    engine::AssetDatabase assets;
};

}  // namespace testing_support
