// A process saving the store is killed at random moments, round after round, and the file it
// leaves is read as the game would read it at the next start.
#include <chrono>
#include <csignal>
#include <limits>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/FileKeyValueStore.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::FileKeyValueStore;
using engine::Log;

// Saves {Level: n, LevelPassed: n, Money: 10 n} for n = the stored level + 1, + 2, ... for ever,
// telling the parent each n before its save begins.
[[noreturn]] void SaveForEver(const std::filesystem::path& file, int announce) {
    FileKeyValueStore store(file);
    for (int level = store.GetInt("Level");;) {
        ++level;
        if (::write(announce, &level, sizeof level) != sizeof level) ::_exit(3);
        store.SetAll({{"Level", level}, {"LevelPassed", level}, {"Money", 10 * level}});
    }
}

// Reads announcements until `count` have come or the pipe closes; `last` is the latest.
void ReadAnnouncements(int pipe, int count, int& last) {
    for (int level = 0, read = 0; read < count && ::read(pipe, &level, sizeof level) == sizeof level; ++read) last = level;
}

// How long one save takes here, the disk's flush mostly: the kills are spread over about that.
std::chrono::microseconds SaveLength(const std::filesystem::path& file) {
    FileKeyValueStore store(file);
    constexpr int kSaves = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int save = 0; save < kSaves; ++save) store.SetAll({{"Level", 0}, {"LevelPassed", 0}, {"Money", 0}});
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / kSaves;
}

TEST(StoreCrashTest, AKilledSaveLeavesTheOldOrTheNewValuesNeverADamagedFileOrASplitPair) {
    Log::SetEcho(false);
    TempDirectory folder;
    const std::filesystem::path file = folder / FileKeyValueStore::fileName;
    std::mt19937 random(23);
    std::uniform_int_distribution<long> spinMicroseconds(0, SaveLength(file).count() * 3 / 2);
    constexpr int kRounds = 150;
    int completedLevel = 0;  // what the file must hold at least: every save before the last announced one ended

    for (int round = 0; round < kRounds; ++round) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            SaveForEver(file, ends[1]);
        }
        ::close(ends[1]);
        // Kill during one of the first few saves, anywhere inside it or just after: wait for that
        // save to be announced, then spin (no sleep) for a random part of one and a half saves.
        int announced = 0;
        ReadAnnouncements(ends[0], std::uniform_int_distribution<int>(1, 3)(random), announced);
        const auto spin = std::chrono::microseconds(spinMicroseconds(random));
        for (const auto until = std::chrono::steady_clock::now() + spin; std::chrono::steady_clock::now() < until;) {}
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own in round " << round;
        ReadAnnouncements(ends[0], std::numeric_limits<int>::max(), announced);  // to the end: the child is gone
        ::close(ends[0]);
        ASSERT_GT(announced, 0) << "round " << round;

        Log::Clear();
        FileKeyValueStore reopened(file);
        ASSERT_TRUE(Log::Lines().empty()) << "round " << round << ": " << Log::Lines().front();
        const int level = reopened.GetInt("Level");
        ASSERT_TRUE(level == announced || level == announced - 1)
            << "round " << round << ": level " << level << " after the save of " << announced << " began";
        ASSERT_GE(level, completedLevel) << "round " << round;
        ASSERT_EQ(reopened.GetInt("LevelPassed"), level) << "round " << round;
        ASSERT_EQ(reopened.GetInt("Money"), 10 * level) << "round " << round;
        completedLevel = level;
    }
    // Nothing moved aside as damaged, and the temporaries of killed saves are gone.
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        if (entry.path().filename() != FileKeyValueStore::fileName) others.push_back(entry.path().filename());
    EXPECT_EQ(others, std::vector<std::string>{});
}

}  // namespace
