#include <sstream>

#include <gtest/gtest.h>

#include "app/AutoplayReport.h"
#include "app/BalanceChart.h"
#include "app/BalanceRun.h"
#include "app/BalanceTally.h"
#include "game/bot/ThriftyBuyer.h"

namespace {

using horde::BalanceRun;

BalanceRun Played(int level, const std::string& skill, int seed, bool won, double seconds, int scene = 1) {
    BalanceRun run;
    run.level = level;
    run.skill = skill;
    run.seed = seed;
    run.scene = scene;
    run.won = won;
    run.seconds = seconds;
    return run;
}

// A run's figures are read back from the level line the autoplay writes, won or lost, whatever
// the rows after it say; other lines are none.
TEST(BalanceRun, ReadsTheLevelLineTheAutoplayWrites) {
    for (const bool won : {true, false}) {
        LevelRecord record;
        record.level = 17;
        record.buildIndex = 1;
        record.scene = "MainGame";
        record.won = won;
        record.seconds = 123.45;
        record.rows[1].done = 3;
        record.rows[1].total = 12;
        record.rows[1].unitMoney = 1;
        record.money = 36;
        BalanceRun run;
        ASSERT_TRUE(run.ReadLevelLine(horde::AutoplayReport::Line(record))) << horde::AutoplayReport::Line(record);
        EXPECT_EQ(run.scene, 1);
        EXPECT_EQ(run.won, won);
        EXPECT_NEAR(run.seconds, 123.5, 0.05);
        EXPECT_EQ(run.money, 36);
    }
    BalanceRun run;
    for (const char* other : {"seed 3 (--seed 3 plays it again)", "horde play: 1 levels played, 1 won, 0 lost (100% won)", ""})
        EXPECT_FALSE(run.ReadLevelLine(other)) << other;
}

// Per level and skill: the share of the runs with a result that were won, and the median time of
// those runs (the middle one, or the mean of the middle two); a run without a result counts
// apart.
TEST(BalanceTally, CountsWinsAndMedianTimesPerLevelAndSkill) {
    std::vector<BalanceRun> runs{Played(1, "novice", 1, true, 30.0), Played(1, "novice", 2, false, 10.0),
                                 Played(1, "novice", 3, true, 50.0), Played(1, "expert", 1, true, 20.0),
                                 Played(1, "expert", 2, true, 24.0), Played(2, "novice", 1, true, 40.0, 2),
                                 Played(2, "expert", 1, true, 30.0, 2), Played(2, "expert", 2, false, 0.0, 2)};
    runs.back().failure = "the game died";
    const horde::BalanceTally tally(runs, {"novice", "expert"});
    EXPECT_EQ(tally.Levels(), (std::vector<int>{1, 2}));
    EXPECT_EQ(tally.SceneOf(2), 2);
    EXPECT_NEAR(tally.At(1, "novice").WinRate(), 200.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(tally.At(1, "novice").medianSeconds, 30.0);
    EXPECT_DOUBLE_EQ(tally.At(1, "expert").medianSeconds, 22.0);
    EXPECT_EQ(tally.At(2, "expert").failed, 1);
    EXPECT_DOUBLE_EQ(tally.At(2, "expert").WinRate(), 100.0) << "the failed run is no loss";

    std::ostringstream csv;
    tally.WriteCsv(csv);
    EXPECT_EQ(csv.str(),
              "level,scene,skill,runs,won,failed,win_rate,median_seconds\n"
              "1,1,novice,3,2,0,66.7,30.0\n1,1,expert,2,2,0,100.0,22.0\n"
              "2,2,novice,1,1,0,100.0,40.0\n2,2,expert,2,1,1,100.0,30.0\n");

    // The chart: one line a skill in each of its two panels, a point a level on each.
    std::ostringstream svg;
    horde::WriteBalanceChart(tally, svg);
    const std::string drawn = svg.str();
    EXPECT_TRUE(drawn.starts_with("<svg ")) << drawn;
    EXPECT_TRUE(drawn.ends_with("</svg>\n"));
    const auto count = [&](const std::string& what) {
        std::size_t found = 0;
        for (std::size_t at = drawn.find(what); at != std::string::npos; at = drawn.find(what, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(count("<polyline "), 4u);
    EXPECT_EQ(count("<circle "), 8u);
}

// A thrifty player buys the cheapest tier that helps whenever one is affordable, and keeps the rest;
// an earned run's store holds those tiers and the coins left.
TEST(ThriftyBuyer, BuysTheCheapestHelpfulTierWhileItCan) {
    ThriftyBuyer::Tiers tiers{};
    const int reload = Upgrades::PriceAfter(Upgrade::ReloadTime, 0);
    const int magazine = Upgrades::PriceAfter(Upgrade::Magazine, 0);
    EXPECT_EQ(ThriftyBuyer::Spend(reload - 1, tiers), reload - 1);
    EXPECT_EQ(tiers, ThriftyBuyer::Tiers{});
    EXPECT_EQ(ThriftyBuyer::Spend(reload + magazine + 5, tiers), 5);
    EXPECT_EQ(tiers, (ThriftyBuyer::Tiers{0, 1, 1, 0, 0}));

    EXPECT_EQ(ThriftyBuyer::Spend(1000000, tiers), 1000000 - [] {
        int rest = 0;
        for (const Upgrade line : Upgrades::kAll)
            for (int tier = 0; tier < Upgrades::kTiers; ++tier)
                if (line != Upgrade::SlowMotion && !(tier == 0 && (line == Upgrade::ReloadTime || line == Upgrade::Magazine)))
                    rest += Upgrades::PriceAfter(line, tier);
        return rest;
    }());
    EXPECT_EQ(tiers, (ThriftyBuyer::Tiers{5, 5, 5, 5, 0})) << "slow motion only holds the finger back";

    BalanceRun run;
    run.tiers = {2, 0, 1, 0, 0};
    run.coins = 17;
    EXPECT_EQ(run.StoreWithUpgrades(), engine::Json::parse(R"({"Money": 17, "UpgradeFireRate": 2, "UpgradeReloadTime": 1})"));
}

}  // namespace
