/*
 * Pins down how FileAnalytics turns reported events into JSON lines and what it does when the file
 * cannot take them. Report only queues an event, Flush appends the queue to the file, and
 * PendingCount shows what a failed flush has kept for the next one. A fixed clock and session id
 * make the output predictable to the byte. Faults are read back from Log, whose state is static
 * and shared by the tests.
 */
#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/FileAnalytics.h"
#include "tests/support/TempDirectory.h"

using engine::FileAnalytics;
using engine::Log;

namespace {

// 2026-12-23 02:37:26.125 UTC
std::chrono::system_clock::time_point FixedTime() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1797993446125));
}

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        Log::SetEcho(false);
        // Lines left by an earlier test would upset the exact counts that the tests expect.
        Log::Clear();
    }
    TempDirectory folder;
};

TEST_F(AnalyticsTest, FlushedLinesAreByteExact) {
    FileAnalytics analytics(folder / "analytics.jsonl", "s1", FixedTime);
    // The params are JSON already, yet they are written as a string with its quotes escaped; an
    // event reported without any gets null.
    analytics.Report("level_start  ", "{\"level\": 3, \"name\": \"Ana\"}");
    analytics.Report("level_failed  3");
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));  // buffered until flushed

    analytics.Flush();

    EXPECT_EQ(TempDirectory::Read(folder / "analytics.jsonl"),
              "{\"time\":\"2026-12-23T02:37:26.125Z\",\"session\":\"s1\",\"name\":\"level_start  \","
              "\"params\":\"{\\\"level\\\": 3, \\\"name\\\": \\\"Ana\\\"}\"}\n"
              "{\"time\":\"2026-12-23T02:37:26.125Z\",\"session\":\"s1\",\"name\":\"level_failed  3\","
              "\"params\":null}\n");
    ASSERT_EQ(analytics.Reported().size(), 2u);
    EXPECT_EQ(analytics.Reported()[0].name, "level_start  ");
}

TEST_F(AnalyticsTest, LaterFlushesAppend) {
    FileAnalytics analytics(folder / "analytics.jsonl", "s1", FixedTime);
    analytics.Report("a");
    analytics.Flush();
    // Nothing is pending here, so this flush must add nothing: a second copy of "a" would make
    // three newlines below.
    analytics.Flush();
    analytics.Report("b");
    analytics.Flush();

    std::string text = TempDirectory::Read(folder / "analytics.jsonl");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_LT(text.find("\"name\":\"a\""), text.find("\"name\":\"b\""));
}

TEST_F(AnalyticsTest, AFailingFileIsLoggedOnceAndKeepsTheEvents) {
    // A regular file standing where a folder is needed makes opening a path beneath it fail,
    // whatever rights the test runs with.
    TempDirectory::Write(folder / "blocker", "");
    FileAnalytics analytics(folder / "blocker" / "analytics.jsonl", "s1", FixedTime);
    analytics.Report("level_start  ");
    analytics.Flush();
    analytics.Report("level_finish ");
    analytics.Flush();

    // Both flushes meet the same fault, which may fill one log line only; neither drops its event,
    // so two are pending.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("blocker"), std::string::npos) << Log::Lines()[0];
    EXPECT_EQ(analytics.PendingCount(), 2u);
}

// Whatever stands in the file's place, a flush returns at once, keeps its events and says why once:
// a pipe nobody reads would block the game's thread for ever on opening it.
TEST_F(AnalyticsTest, APipeOrAFolderInTheFilesPlaceIsRefusedWithoutWaiting) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    } places[] = {{"pipe", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); }},
                  {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        // The count of one below is per place, so the pipe's warning must be gone before the
        // folder's turn.
        Log::Clear();
        const std::filesystem::path file = folder / place.what;
        place.make(file);
        FileAnalytics analytics(file, "s1", FixedTime);
        analytics.Report("level_start  ");
        analytics.Flush();
        analytics.Flush();
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0], "warning: analytics: " + file.string() +
                                       ": is not a regular file; events are kept for the next flush");
        EXPECT_EQ(analytics.PendingCount(), 1u);
    }
}

// Lines a reader can always take one by one: a line left unended (a writer killed mid-line) is
// ended before the next event, and an event the disk takes only part of is cut off again.
TEST_F(AnalyticsTest, AnUnendedLastLineIsEndedBeforeTheNextEvent) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    TempDirectory::Write(file, "{\"name\":\"cut");
    FileAnalytics analytics(file, "s1", FixedTime);
    analytics.Report("a");
    analytics.Flush();
    const std::string text = TempDirectory::Read(file);
    EXPECT_TRUE(text.starts_with("{\"name\":\"cut\n{\"time\"")) << text;
    // One newline closes the cut line, the other ends the new event.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST_F(AnalyticsTest, AnEventTheDiskTakesOnlyPartOfIsCutOffAndWrittenLater) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    FileAnalytics analytics(file, "s1", FixedTime);
    analytics.Report("a");
    analytics.Flush();
    const std::string before = TempDirectory::Read(file);

    // A full disk, as a limit on the size of files: half of the next line fits.
    analytics.Report("b");
    analytics.Report("c");
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The line for "a" is 76 bytes and the one for "b" is as long, so the limit is 76 * 3 / 2 =
    // 114 and leaves 38 bytes for "b". Only the soft limit drops; keeping the hard one lets the
    // test raise it again without privileges.
    const struct rlimit full = {static_cast<rlim_t>(before.size() * 3 / 2), limit.rlim_max};
    // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets
    // the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &full);
    analytics.Flush();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    // The part of "b" that did fit is gone again, and "c" waits behind it rather than overtaking
    // it.
    EXPECT_EQ(TempDirectory::Read(file), before);
    EXPECT_EQ(analytics.PendingCount(), 2u);

    analytics.Flush();  // room again: both go out, whole and in order
    const std::string after = TempDirectory::Read(file);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 3);
    EXPECT_EQ(after.back(), '\n');
    EXPECT_LT(after.find("\"name\":\"b\""), after.find("\"name\":\"c\""));
    EXPECT_EQ(analytics.PendingCount(), 0u);
}

TEST(AnalyticsSessionTest, SessionIdsDiffer) {
    EXPECT_EQ(FileAnalytics::NewSessionId().size(), 16u);
    EXPECT_NE(FileAnalytics::NewSessionId(), FileAnalytics::NewSessionId());
}

}  // namespace
