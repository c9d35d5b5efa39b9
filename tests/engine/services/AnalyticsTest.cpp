/*
 * Reports events to the file-backed analytics and reads back what reaches the disk. Report only
 * queues an event; Flush appends the queue to the file as one JSON object per line, and events
 * that could not be written stay queued. The clock and the session id are passed in, which makes
 * the output repeatable down to the byte.
 */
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
        Log::Clear();
    }
    TempDirectory folder;
};

TEST_F(AnalyticsTest, FlushedLinesAreByteExact) {
    FileAnalytics analytics(folder / "analytics.jsonl", "s1", FixedTime);
    analytics.Report("level_start  ", "{\"level\": 3, \"name\": \"Ana\"}");
    analytics.Report("level_failed  3");
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));  // buffered until flushed

    analytics.Flush();

    // The parameters are JSON text stored as a string, so their quotes come out escaped; an event
    // without any gets null. The spaces at the end of a name are kept.
    EXPECT_EQ(TempDirectory::Read(folder / "analytics.jsonl"),
              "{\"time\":\"2026-12-23T02:37:26.125Z\",\"session\":\"s1\",\"name\":\"level_start  \","
              "\"params\":\"{\\\"level\\\": 3, \\\"name\\\": \\\"Ana\\\"}\"}\n"
              "{\"time\":\"2026-12-23T02:37:26.125Z\",\"session\":\"s1\",\"name\":\"level_failed  3\","
              "\"params\":null}\n");
    // Flushing empties the queue to the file but not this list of reported events.
    ASSERT_EQ(analytics.Reported().size(), 2u);
    EXPECT_EQ(analytics.Reported()[0].name, "level_start  ");
}

TEST_F(AnalyticsTest, LaterFlushesAppend) {
    FileAnalytics analytics(folder / "analytics.jsonl", "s1", FixedTime);
    analytics.Report("a");
    analytics.Flush();
    // Nothing is queued any more, so this flush must not write "a" a second time: two events, two
    // line ends.
    analytics.Flush();
    analytics.Report("b");
    analytics.Flush();

    std::string text = TempDirectory::Read(folder / "analytics.jsonl");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_LT(text.find("\"name\":\"a\""), text.find("\"name\":\"b\""));
}

TEST_F(AnalyticsTest, AFailingFileIsLoggedOnceAndKeepsTheEvents) {
    // A plain file stands where the path needs a folder, so the analytics file can never be
    // opened.
    TempDirectory::Write(folder / "blocker", "");
    FileAnalytics analytics(folder / "blocker" / "analytics.jsonl", "s1", FixedTime);
    analytics.Report("level_start  ");
    analytics.Flush();
    analytics.Report("level_finish ");
    analytics.Flush();

    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("blocker"), std::string::npos) << Log::Lines()[0];
    // The second failure is not logged again, yet both events are still waiting for a later flush.
    EXPECT_EQ(analytics.PendingCount(), 2u);
}

TEST(AnalyticsSessionTest, SessionIdsDiffer) {
    EXPECT_EQ(FileAnalytics::NewSessionId().size(), 16u);
    EXPECT_NE(FileAnalytics::NewSessionId(), FileAnalytics::NewSessionId());
}

}  // namespace
