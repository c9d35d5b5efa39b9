#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "game/flow/BestStars.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"
#include "tests/game/support/CaseName.h"

namespace {

class BestStarsTest : public testing_support::EngineTest {
protected:
    BestStarsTest() { engine::OpenLocalServices(folder.path); }
    static engine::KeyValueStore& Store() { return engine::KeyValueStore::Current(); }
    static int Warnings() {
        int count = 0;
        for (const std::string& line : engine::Log::Lines()) count += line.find("Stars") != std::string::npos;
        return count;
    }

    TempDirectory folder;
};

TEST_F(BestStarsTest, AWorseWinNeverLowersTheBest) {
    EXPECT_EQ(BestStars::Of(1), 0);  // never won
    EXPECT_TRUE(BestStars::Keep(1, 2));
    EXPECT_FALSE(BestStars::Keep(1, 1));
    EXPECT_FALSE(BestStars::Keep(1, 2));
    EXPECT_EQ(BestStars::Of(1), 2);
    EXPECT_TRUE(BestStars::Keep(1, 3));
    EXPECT_EQ(BestStars::Of(1), 3);
    EXPECT_EQ(BestStars::Of(2), 0);  // each level keeps its own
    EXPECT_EQ(Store().GetInt("Stars1"), 3);
}

// A hand-edited or damaged store: each bad value reads as never won, with one warning for its key
// however often it is read, and the first real win replaces it. Each case has a level of its own,
// since a key is warned of once a run.
struct BadValue {
    const char* name;
    int level;
    engine::KeyValueStore::Value stored;
};

class BestStarsBadValueTest : public BestStarsTest, public testing::WithParamInterface<BadValue> {};

TEST_P(BestStarsBadValueTest, ReadsAsNeverWonWithOneWarning) {
    const BadValue& bad = GetParam();
    Store().Set(BestStars::KeyOf(bad.level), bad.stored);
    EXPECT_EQ(BestStars::Of(bad.level), 0);
    EXPECT_EQ(BestStars::Of(bad.level), 0);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(BestStars::Keep(bad.level, 1));
    EXPECT_EQ(BestStars::Of(bad.level), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, BestStarsBadValueTest,
                         testing::Values(BadValue{"TooMany", 101, 4}, BadValue{"FarTooMany", 102, 2000000000},
                                         BadValue{"Negative", 103, -1}, BadValue{"AFloat", 104, 2.0f},
                                         BadValue{"AString", 105, std::string("3")}),
                         testing_support::CaseName());

}  // namespace
