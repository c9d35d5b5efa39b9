#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UpgradeLoadout.h"
#include "game/flow/Upgrades.h"
#include "game/flow/Wallet.h"
#include "game/player/PlayerTruck.h"
#include "game/player/Shooting.h"
#include "game/player/SniperCameraMove.h"
#include "tests/game/flow/WinScreenFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using Entries = engine::KeyValueStore::Entries;

// The wallet and the upgrades on local services in a fresh folder, in a playable scene of the
// build list.
class WalletTest : public testing_support::EngineTest {
protected:
    WalletTest() {
        RegisterGameTypes();
        engine::RegisterUiTypes();
        Wallet::ForgetEarnings();
        auto loader = std::make_shared<engine::FunctionSceneLoader>();
        std::vector<engine::SceneEntry> buildList;
        for (int index = 0; index < 4; ++index) {
            const std::string name = "Scene" + std::to_string(index);
            buildList.push_back({index, name, ""});
            loader->Add(name, [](engine::Scene& scene) { scene.CreateObject("level").AddComponent<LevelManager>(); });
        }
        engine.Scenes().SetBuildList(buildList);
        engine.Scenes().SetLoader(loader);
    }
    void Open(const std::string& storeContents = "") {
        if (!storeContents.empty()) TempDirectory::Write(folder / "store.json", storeContents);
        engine::OpenLocalServices(folder.path);
        ASSERT_EQ(engine.LoadSceneNow(1), std::nullopt);
    }
    static engine::KeyValueStore& Store() { return engine::KeyValueStore::Current(); }
    static int Warnings() {
        int count = 0;
        for (const std::string& line : engine::Log::Lines()) count += line.starts_with("warning: ");
        return count;
    }

    TempDirectory folder;
};

// NEXT stores the level's total with the advanced counters; nothing is paid twice, and a level left
// another way (a restart brings a new result screen) pays nothing.
TEST_F(WalletTest, NextPaysTheWonTotalOnceWithTheLevel) {
    Open(R"({"Level": 4, "LevelPassed": 4, "Money": 40})");
    Wallet::Earn(355);
    EXPECT_EQ(Wallet::BalanceWithEarnings(), 395);
    LevelManager::LevelComplete();
    EXPECT_EQ(Store().GetInt("Level"), 5);
    EXPECT_EQ(Store().GetInt("Money"), 395);
    EXPECT_EQ(LevelManager::CompleteLevel(), 3) << "level 6 is a boss level";
    EXPECT_EQ(Store().GetInt("Money"), 395) << "paid once";

    Wallet::Earn(100);
    win_screen::Bare();  // the level's scene made again, as a restart does
    LevelManager::CompleteLevel();
    EXPECT_EQ(Store().GetInt("Money"), 395);
}

TEST_F(WalletTest, TheBalanceStopsAtTheLargestAmountAnEntryHolds) {
    Open(R"({"Money": 2147483600})");
    Wallet::Earn(100);
    LevelManager::CompleteLevel();
    EXPECT_EQ(Store().GetInt("Money"), INT_MAX);
}

// A damaged or hand-edited store: each bad entry reads as the nearest sound value with one warning
// of its own, however often it is read, and every other entry is kept.
TEST_F(WalletTest, BadMoneyAndTiersReadAsTheNearestSoundValue) {
    Open(R"({"Level": 4, "LevelPassed": 4, "Money": -50, "UpgradeFireRate": 9, "UpgradeMagazine": -2,
             "UpgradeReloadTime": "three", "UpgradeArmour": 2.5, "UpgradeSlowMotion": 3})");
    struct Case {
        Upgrade line;
        int tier;
    };
    for (const Case& c : {Case{Upgrade::FireRate, 5}, Case{Upgrade::Magazine, 0}, Case{Upgrade::ReloadTime, 0},
                          Case{Upgrade::Armour, 0}, Case{Upgrade::SlowMotion, 3}})
        for (int read = 0; read < 2; ++read) EXPECT_EQ(Upgrades::Tier(c.line), c.tier) << Upgrades::Name(c.line);
    EXPECT_EQ(Wallet::Balance(), 0);
    EXPECT_EQ(Wallet::Balance(), 0);
    EXPECT_EQ(LevelManager::_numberOfLevel, 4);
    EXPECT_EQ(Warnings(), 5) << "Money and four tiers";
    EXPECT_EQ(Store().GetInt("UpgradeFireRate"), 9) << "the entry itself stays until it is written";

    Store().SetAll({{"Money", 500}});
    EXPECT_TRUE(Upgrades::Buy(Upgrade::Magazine));
    EXPECT_EQ(Store().GetInt("UpgradeMagazine"), 1);
    EXPECT_EQ(Store().GetInt("Money"), 500 - Upgrades::PriceAfter(Upgrade::Magazine, 0));
}

TEST_F(WalletTest, ATierIsBoughtOnlyWithEnoughMoneyAndNeverPastTheTop) {
    Open();
    for (int tier = 1; tier < Upgrades::kTiers; ++tier)
        EXPECT_GT(Upgrades::PriceAfter(Upgrade::Armour, tier), Upgrades::PriceAfter(Upgrade::Armour, tier - 1));
    const int price = Upgrades::PriceAfter(Upgrade::Armour, 0);
    Store().SetInt("Money", price - 1);
    EXPECT_EQ(Upgrades::WhyNot(Upgrade::Armour), Upgrades::Refusal::ShortOfMoney);
    EXPECT_FALSE(Upgrades::Buy(Upgrade::Armour));
    EXPECT_EQ(Store().GetInt("Money"), price - 1);
    EXPECT_FALSE(Store().HasKey("UpgradeArmour"));

    Store().SetAll({{"Money", price}});
    EXPECT_TRUE(Upgrades::Buy(Upgrade::Armour));
    EXPECT_EQ(Store().GetInt("Money"), 0);
    EXPECT_EQ(Upgrades::Tier(Upgrade::Armour), 1);

    Store().SetAll({{"Money", 100000}, {"UpgradeArmour", Upgrades::kTiers}});
    EXPECT_EQ(Upgrades::WhyNot(Upgrade::Armour), Upgrades::Refusal::TopTier);
    EXPECT_FALSE(Upgrades::Buy(Upgrade::Armour));
    EXPECT_EQ(Store().GetInt("Money"), 100000);
}

// The tiers bought go onto the weapons and the truck as the level starts: after the level's own
// budget for the truck, before the first magazine for the guns, with an icon for every bullet.
TEST_F(WalletTest, TheLoadoutPutsTheTiersOnTheGunTheScopeAndTheTruck) {
    Open();
    Store().SetAll({{"UpgradeFireRate", 5}, {"UpgradeMagazine", 2}, {"UpgradeReloadTime", 1}, {"UpgradeArmour", 3},
                    {"UpgradeSlowMotion", 4}});
    auto& held = Create("held");
    held.SetActive(false);  // the weapons' own routines play no part
    auto& gun = held.AddComponent<Shooting>();
    auto& scope = held.AddComponent<SniperCameraMove>();
    auto& truck = held.AddComponent<PlayerTruck>();
    truck.shootsToKill = 7;  // the level's budget, set as the scene is made
    auto& magazine = Create("magazine");
    for (int i = 0; i < 10; ++i) {
        auto& icon = Create("bullet", &magazine.GetTransform());
        auto& place = icon.AddComponent<engine::RectTransform>();
        place.anchoredPosition = {32.0f + 56.0f * static_cast<float>(i), 0.0f};
        place.sizeDelta = {52.0f, 80.0f};
        gun.bulletsImage.push_back(&icon.AddComponent<engine::Image>());
    }
    auto& loadout = Create("upgrades");
    loadout.SetActive(false);
    auto& upgrades = loadout.AddComponent<UpgradeLoadout>();
    upgrades.gun = &gun;
    upgrades.scope = &scope;
    upgrades.truck = &truck;
    loadout.SetActive(true);
    engine.Step();

    EXPECT_FLOAT_EQ(gun.timeBetweenShoots, 0.05f);
    EXPECT_FLOAT_EQ(gun.reloadTime, 0.5f * 0.85f);
    EXPECT_FLOAT_EQ(gun.slowDownLenght, 2.0f);
    EXPECT_EQ(gun.countOfBullets, 14);
    ASSERT_EQ(gun.bulletsImage.size(), 14u);
    const auto* extra = gun.bulletsImage[12]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(extra->anchoredPosition, glm::vec2(32.0f + 56.0f * 2.0f, 88.0f)) << "a row above";
    EXPECT_FLOAT_EQ(scope.sightRest, 0.25f) << "the scope's pace follows the fire rate";
    EXPECT_FLOAT_EQ(scope.timeBetweenShoots, 0.05f);
    EXPECT_EQ(scope.countOfBullets, 14);
    EXPECT_EQ(truck.shootsToKill, 13);
}

}  // namespace
