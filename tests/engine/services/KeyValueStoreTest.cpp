#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FileKeyValueStore.h"
#include "tests/support/TempDirectory.h"

using engine::FileKeyValueStore;
using engine::Log;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    KeyValueStoreTest() {
        Log::SetEcho(false);
        Log::Clear();
    }

    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        return found;
    }

    TempDirectory folder;
    std::filesystem::path file = folder / "store.json";
};

TEST_F(KeyValueStoreTest, EntriesSurviveReopeningWithTheirKinds) {
    {
        FileKeyValueStore store(file);
        store.SetInt("Level", 7);
        store.SetFloat("Volume", 0.25f);
        store.SetString("Name", "Ana \"the\" driver");
        store.SetInt("Doomed", 1);
        store.DeleteKey("Doomed");
    }
    FileKeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Level"), 7);
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(reopened.GetString("Name"), "Ana \"the\" driver");
    EXPECT_FALSE(reopened.HasKey("Doomed"));
    EXPECT_EQ(reopened.All().size(), 3u);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(KeyValueStoreTest, MissingOrOtherKindReadsAsTheDefault) {
    FileKeyValueStore store(file);
    store.SetFloat("Volume", 1.0f);
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_EQ(store.GetString("Level", "none"), "none");
    EXPECT_EQ(store.GetInt("Volume", 5), 5);  // a float is not an int, even a whole one
    FileKeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetFloat("Volume", 0.0f), 1.0f);
}

struct DamagedCase {
    const char* label;
    const char* contents;
    const char* reported;
};
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.label; }

class DamagedStoreTest : public KeyValueStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideReportedOnceAndReadAsEmpty) {
    TempDirectory::Write(file, GetParam().contents);

    FileKeyValueStore store(file);

    EXPECT_TRUE(store.All().empty());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(file.string()), std::string::npos) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find(GetParam().reported), std::string::npos) << Log::Lines()[0];
    auto aside = FilesStartingWith("store.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDirectory::Read(aside[0]), GetParam().contents);
    EXPECT_FALSE(std::filesystem::exists(file));

    store.SetInt("Level", 2);
    EXPECT_EQ(FileKeyValueStore(file).GetInt("Level"), 2);
    EXPECT_EQ(TempDirectory::Read(aside[0]), GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(Contents, DamagedStoreTest,
                         ::testing::Values(DamagedCase{"Truncated", "{\"Level\": 3, \"Mo", "not valid JSON"},
                                           DamagedCase{"EmptyFile", "", "not valid JSON"},
                                           DamagedCase{"NotAnObject", "[1, 2]", "expected a JSON object"},
                                           DamagedCase{"BooleanEntry", "{\"Level\": true}", "entry 'Level'"},
                                           DamagedCase{"HugeInt", "{\"Money\": 99999999999}", "entry 'Money'"}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(KeyValueStoreTest, AnInterruptedWriteKeepsThePreviousValues) {
    FileKeyValueStore(file).SetInt("Level", 4);
    // A crash between writing the temporary and renaming it leaves half a file behind.
    TempDirectory::Write(engine::AtomicFile::TemporaryFor(file), "{\"Level\": 5, \"Le");

    FileKeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Level"), 4);
    EXPECT_TRUE(Log::Lines().empty());

    reopened.SetInt("Level", 6);
    EXPECT_EQ(FileKeyValueStore(file).GetInt("Level"), 6);
    EXPECT_FALSE(std::filesystem::exists(engine::AtomicFile::TemporaryFor(file)));
}

TEST_F(KeyValueStoreTest, AFailingDiskIsReportedOnceAndValuesStayReadable) {
    TempDirectory::Write(folder / "blocker", "a file where the store's folder should be");
    FileKeyValueStore store(folder / "blocker" / "store.json");

    store.SetInt("Level", 2);
    store.SetInt("Level", 3);

    EXPECT_EQ(store.GetInt("Level"), 3);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("blocker"), std::string::npos) << Log::Lines()[0];
}

}  // namespace
