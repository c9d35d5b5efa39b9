/*
 * Checks which folder horde::FindAssetRoot picks when several could hold the game's data, and what
 * it reports when none does. Each row of the table names places relative to a scratch folder. The
 * fixture builds the same tree afresh for every row, and one test body turns the names into paths,
 * runs the search and compares either the folder found or the whole fault text. Rows follow the
 * order of precedence, so a later place often holds data too and has to lose.
 */
#include <cctype>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/AssetRoot.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// Ends every expected fault, so a row spells out only the part before it, up to the closing
// semicolon and space.
constexpr const char* kHowToChoose = "set HORDE_ASSETS or pass --assets with the folder that holds the game's build.json";

// Each place relative to a scratch folder laid out as the executable meets them: a source tree
// with a build inside it, an installed prefix, folders named on the command line or in the
// environment, and places with no data. Empty: not given (no executable file: the browser).
struct Search {
    const char* what;
    const char* given;
    const char* environment;
    // The folder the executable sits in, not the file.
    const char* executable;
    const char* sourceTree;
    const char* root;   // found; or
    const char* fault;  // with {s} for the scratch folder
};

class AssetRootTest : public testing::TestWithParam<Search> {
protected:
    AssetRootTest() {
        for (const char* root : {"tree/assets", "prefix/share/horde", "given", "environment"}) {
            fs::create_directories(scratch / root);
            TempDirectory::Write(scratch / root / "build.json", R"({"scenes": []})");
        }
        // These exist without a build.json, so they can be searched from, or named and found
        // wanting.
        for (const char* folder : {"tree/build/app", "prefix/bin", "elsewhere/bin", "given/empty"})
            fs::create_directories(scratch / folder);
    }

    // An empty name stays empty; joined to the scratch path it would look like a place that was
    // given.
    std::string At(const char* relative) const { return *relative ? (scratch / relative).string() : ""; }

    std::string Filled(std::string text) const {
        // Starts over after each replacement, which ends because the scratch path has no {s} of
        // its own; the last row fills three.
        for (auto at = text.find("{s}"); at != std::string::npos; at = text.find("{s}")) text.replace(at, 3, scratch.path);
        return text;
    }

    TempDirectory scratch;
};

TEST_P(AssetRootTest, FindsTheFirstPlaceThatHoldsTheData) {
    const Search& search = GetParam();
    horde::AssetPlaces places{At(search.given), At(search.environment), std::nullopt, At(search.sourceTree)};
    // An empty name leaves the nullopt in place, which is how having no executable file is told to
    // the search.
    if (*search.executable) places.executableFolder = At(search.executable);
    fs::path found;
    const engine::Fault fault = horde::FindAssetRoot(places, found);
    if (*search.root) {
        ASSERT_FALSE(fault) << *fault;
        // Normalised on both sides, so prefix/bin/../share/horde would match prefix/share/horde.
        EXPECT_EQ(found.lexically_normal(), fs::path(At(search.root)).lexically_normal());
    } else {
        ASSERT_TRUE(fault);
        EXPECT_EQ(*fault, Filled(search.fault) + kHowToChoose);
        EXPECT_TRUE(found.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlace, AssetRootTest,
    testing::Values(
        Search{"the command line first", "given", "environment", "tree/build/app", "tree/assets", "given", ""},
        Search{"then the environment", "", "environment", "tree/build/app", "tree/assets", "environment", ""},
        Search{"a folder named without data is not searched past", "given/empty", "", "tree/build/app", "tree/assets", "",
               "no such asset file: {s}/given/empty/build.json (the assets folder given by --assets); "},
        Search{"nor one named in the environment", "", "given/empty", "tree/build/app", "tree/assets", "",
               "no such asset file: {s}/given/empty/build.json (the assets folder given by HORDE_ASSETS); "},
        Search{"beside the executable", "", "", "tree", "elsewhere/assets", "tree/assets", ""},
        Search{"above the executable in a build inside the source tree", "", "", "tree/build/app", "elsewhere/assets",
               "tree/assets", ""},
        Search{"installed beside the executable's bin", "", "", "prefix/bin", "tree/assets", "prefix/share/horde", ""},
        Search{"the source tree built from for a copy or an out-of-tree build", "", "", "elsewhere/bin", "tree/assets",
               "tree/assets", ""},
        Search{"the source tree where there is no executable file", "", "", "", "tree/assets", "tree/assets", ""},
        Search{"nowhere names every place looked at", "", "", "elsewhere/bin", "elsewhere/assets", "",
               "no such asset file: build.json in assets/ in {s}/elsewhere/bin or a folder above it, "
               "{s}/elsewhere/share/horde, {s}/elsewhere/assets; "}),
    [](const testing::TestParamInfo<Search>& param) {
        std::string name = param.param.what;
        // GoogleTest takes only letters, digits and underscores here, so "beside the executable"
        // becomes beside_the_executable; descriptions differing only in punctuation would clash.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
