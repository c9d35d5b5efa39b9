#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Log;

// A long run's log keeps its latest lines only, in order, and lets the oldest go a tenth at a time.
TEST(LogTest, ALongRunKeepsItsLatestLinesOnly) {
    Log::SetEcho(false);
    Log::Clear();
    for (std::size_t i = 0; i < Log::kKeptLines; ++i) Log::Info("line {}", i);
    ASSERT_EQ(Log::Lines().size(), Log::kKeptLines) << "full, nothing lost yet";
    Log::Warning("one more");
    EXPECT_EQ(Log::Lines().size(), Log::kKeptLines - Log::kKeptLines / 10 + 1);
    EXPECT_EQ(Log::Lines().front(), "line " + std::to_string(Log::kKeptLines / 10));
    EXPECT_EQ(Log::Lines().back(), "warning: one more");
    Log::Clear();
}

}  // namespace
