/*
 * Tests that FileKeyValueStore keeps typed entries in a JSON file through reopening, damage,
 * crashes, rival processes and failing writes. A store reads its file when constructed and saves
 * as values are set, so many tests change one store and build another on the same path to see what
 * reached the disk. Saves go through a temporary file beside the real one, and damaged files are
 * set aside under a longer name; the tests find both by file name prefix. The static Log tells
 * which faults were reported.
 */
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

    // Looks at the test folder itself, not at its subfolders. The order of the result is
    // unspecified, so callers expect one entry or none; a file whose whole name equals the prefix
    // counts too.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        return found;
    }

    // Must stay declared before file, whose initialiser uses it: members are initialised in
    // declaration order.
    TempDirectory folder;
    std::filesystem::path file = folder / "store.json";
};

// The inner scope destroys the first store, so what the second one returns can only have come from
// the file.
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
    // The deletion has to reach the file too: four keys were set and three remain.
    EXPECT_EQ(reopened.All().size(), 3u);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(KeyValueStoreTest, MissingOrOtherKindReadsAsTheDefault) {
    FileKeyValueStore store(file);
    store.SetFloat("Volume", 1.0f);
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_EQ(store.GetString("Level", "none"), "none");
    EXPECT_EQ(store.GetInt("Volume", 5), 5);  // a float is not an int, even a whole one
    // The first store is still alive, so the value must be on disk without waiting for its
    // destructor. It must also come back as a float though it is whole, or the default 0.0 would
    // be returned.
    FileKeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetFloat("Volume", 0.0f), 1.0f);
}

// One way for a whole file to be unusable; reported is the part of the log line that gives the
// reason.
struct DamagedCase {
    const char* label;
    const char* contents;
    const char* reported;
};
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.label; }

class DamagedStoreTest : public KeyValueStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideReportedOnceAndReadAsEmpty) {
    TempDirectory::Write(file, GetParam().contents);

    // Opening alone reports the damage and moves the file; nothing has been set yet.
    FileKeyValueStore store(file);

    EXPECT_TRUE(store.All().empty());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(file.string()), std::string::npos) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find(GetParam().reported), std::string::npos) << Log::Lines()[0];
    auto aside = FilesStartingWith("store.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDirectory::Read(aside[0]), GetParam().contents);
    EXPECT_FALSE(std::filesystem::exists(file));

    // A save makes a new file at the old path and must not touch the one kept aside.
    store.SetInt("Level", 2);
    EXPECT_EQ(FileKeyValueStore(file).GetInt("Level"), 2);
    EXPECT_EQ(TempDirectory::Read(aside[0]), GetParam().contents);
}

// The first two fail to parse, an empty file being no JSON document at all, while the third parses
// but is not an object. The labels become test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Contents, DamagedStoreTest,
                         ::testing::Values(DamagedCase{"Truncated", "{\"Level\": 3, \"Mo", "not valid JSON"},
                                           DamagedCase{"EmptyFile", "", "not valid JSON"},
                                           DamagedCase{"NotAnObject", "[1, 2]", "expected a JSON object"}),
                         [](const auto& param) { return std::string(param.param.label); });

// An entry of a kind the store cannot hold costs that entry only: the rest is read, the file as it
// was is kept beside, and one warning names every entry left out.
TEST_F(KeyValueStoreTest, EntriesItCannotHoldAreLeftOutTheRestKeptAndTheFileCopiedAside) {
    // Three entries cannot be held: true is of no stored kind, 99999999999 exceeds the int limit
    // of 2147483647, and 1e300 exceeds the largest float, about 3.4e38. Name and LevelPassed fit.
    const std::string contents = R"({"Level": true, "Money": 99999999999, "Volume": 1e300, "Name": "Ana", "LevelPassed": 4})";
    TempDirectory::Write(file, contents);

    FileKeyValueStore store(file);

    EXPECT_EQ(store.ToJson(), engine::Json::parse(R"({"Name": "Ana", "LevelPassed": 4})"));
    const auto aside = FilesStartingWith("store.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDirectory::Read(aside[0]), contents);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0], "warning: " + file.string() +
                                   ": entry 'Level': expected an int, a float or a string; entry 'Money': 99999999999 is "
                                   "out of range: expected -2147483648 to 2147483647; entry 'Volume': 1e+300 is out of "
                                   "range: expected a number of at most 3.4028235e+38 in size; left out, the rest kept, "
                                   "the file as it was copied to " + aside[0].string());
}

TEST_F(KeyValueStoreTest, AnInterruptedWriteKeepsThePreviousValuesAndOnlyItsTemporaryGoes) {
    FileKeyValueStore(file).SetInt("Level", 4);
    // A writer killed between writing its temporary and renaming it leaves half a file behind;
    // a writer still at work holds a lock on its own.
    const std::filesystem::path abandoned = file.string() + engine::AtomicFile::TemporaryInfix + "crash1";
    const std::filesystem::path inProgress = file.string() + engine::AtomicFile::TemporaryInfix + "live01";
    TempDirectory::Write(abandoned, "{\"Level\": 5, \"Le");
    TempDirectory::Write(inProgress, "{\"Level\": 7");
    const int writer = ::open(inProgress.c_str(), O_RDWR);
    // A flock lock belongs to the open file description, so it conflicts with a lock taken through
    // another open of the file, even within one process. A failed open is caught here too, as
    // flock on -1 fails.
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    FileKeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Level"), 4);
    EXPECT_TRUE(Log::Lines().empty());
    // Opening removed the unlocked temporary and kept the locked one; the values in neither
    // replaced Level 4.
    EXPECT_EQ(FilesStartingWith("store.json.tmp-"), std::vector<std::filesystem::path>{inProgress});

    reopened.SetInt("Level", 6);
    EXPECT_EQ(FileKeyValueStore(file).GetInt("Level"), 6);
    EXPECT_EQ(FilesStartingWith("store.json.tmp-"), std::vector<std::filesystem::path>{inProgress});
    ::close(writer);
    // Closing the descriptor released the lock, so this opening takes the file for an abandoned
    // one and removes it.
    FileKeyValueStore afterTheWriter(file);
    EXPECT_TRUE(FilesStartingWith("store.json.tmp-").empty());
}

// Opening a pipe for reading waits for a writer for ever; a folder is no damaged file to move aside.
TEST_F(KeyValueStoreTest, AFolderOrAPipeInTheFilesPlaceIsReportedAndLeftAlone) {
    const std::filesystem::path folderInPlace = folder / "folder.json";
    const std::filesystem::path pipeInPlace = folder / "pipe.json";
    std::filesystem::create_directory(folderInPlace);
    ASSERT_EQ(::mkfifo(pipeInPlace.c_str(), 0600), 0);
    for (const auto& place : {folderInPlace, pipeInPlace}) {
        Log::Clear();
        FileKeyValueStore store(place);
        // The value changes in memory although saving fails: opening logged the first line, this
        // call logs the second.
        store.SetInt("Level", 3);
        EXPECT_EQ(store.GetInt("Level"), 3);
        ASSERT_EQ(Log::Lines().size(), 2u);
        EXPECT_EQ(Log::Lines()[0], "error: " + place.string() +
                                       ": is not a regular file; starting with an empty store that cannot be saved");
        EXPECT_EQ(Log::Lines()[1], "error: key-value store not saved: " + place.string() + ": is not a regular file");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folderInPlace));
    EXPECT_TRUE(std::filesystem::is_fifo(pipeInPlace));
    // Only the folder itself matches: no copy set aside and no temporary.
    EXPECT_EQ(FilesStartingWith("folder.json").size(), 1u);
}

TEST_F(KeyValueStoreTest, ProcessesSharingAFolderNeverFailEachOthersWrites) {
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 3; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must leave through _exit, since returning would run the fixture's destructors
        // and the rest of the test program a second time. Its exit status carries the verdict
        // because its log lives in its own memory, out of the parent's sight.
        if (child == 0) {
            FileKeyValueStore store(file);
            for (int i = 0; i < 100; ++i) store.SetInt("Writer" + std::to_string(writer), i);
            ::_exit(Log::Lines().empty() ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (const pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer logged a fault";
    }
    FileKeyValueStore reopened(file);
    EXPECT_TRUE(Log::Lines().empty());
    // One key is enough: the test asks that no write fails, not that the keys of all three writers
    // survive.
    EXPECT_GE(reopened.All().size(), 1u);
    EXPECT_TRUE(FilesStartingWith("store.json.tmp-").empty());
}

TEST_F(KeyValueStoreTest, AFailedWriteLeavesNoTemporaryBehind) {
    FileKeyValueStore store(file);
    store.SetInt("Level", 1);
    // A file size limit makes the write itself fail, after the temporary exists.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Kept to restore the limit, which holds for the whole process and would make later writes
    // fail.
    const rlimit before = limit;
    // Eight bytes are fewer than the 64 characters of the value alone, so the save must overrun
    // the limit. With SIGXFSZ ignored, that is a write error and not the end of the process.
    limit.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    store.SetString("Name", std::string(64, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &before);

    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("write failed"), std::string::npos) << Log::Lines()[0];
    EXPECT_TRUE(FilesStartingWith("store.json.tmp-").empty());
    // The failed save never replaced the real file, so the earlier value is still there.
    EXPECT_EQ(FileKeyValueStore(file).GetInt("Level"), 1);
}

TEST_F(KeyValueStoreTest, AFailingDiskIsReportedOnceAndValuesStayReadable) {
    TempDirectory::Write(folder / "blocker", "a file where the store's folder should be");
    FileKeyValueStore store(folder / "blocker" / "store.json");

    store.SetInt("Level", 2);
    // Both saves fail because a file stands in the folder's place; the second failure adds no log
    // line, and the newer value still reads back from memory.
    store.SetInt("Level", 3);

    EXPECT_EQ(store.GetInt("Level"), 3);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("blocker"), std::string::npos) << Log::Lines()[0];
}

}  // namespace
