/*
 * Opens the scenario services on a temporary folder, acts on the store, analytics and haptics as a
 * game would, then compares one captured dump and the files left in that folder with those
 * actions. Serving and opening come first, so the later Current() calls reach the opened services,
 * and the flush comes before the analytics file is read.
 */
#include <gtest/gtest.h>

#include "engine/assets/ScenarioServices.h"
#include "engine/assets/StateDump.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/ScenarioServicesSupport.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/EngineFixture.h"

namespace {

class ScenarioServicesTest : public testing_support::EngineTest {
protected:
    // The override is static and would outlive the test. This body runs before the folder member
    // is destroyed, so the override never names a deleted folder.
    ~ScenarioServicesTest() override { engine::DataDirectory::ClearOverride(); }
    TempDirectory folder;
};

TEST_F(ScenarioServicesTest, RunsOpenOnTheirDataDirectoryAndDumpWhatTheGameDid) {
    engine::ServeScenarioServices();
    auto& services = engine::ScenarioServices::Instance();
    services.open(engine, folder.path);
    EXPECT_EQ(services.storeInt("Level", 4), std::nullopt);
    engine::KeyValueStore::Current().SetFloat("Volume", 1.0f);
    engine::Analytics::Current().Report("level_start  ", "{\"level\":4}");
    engine::Haptics::Current().Play(engine::HapticType::Heavy, true);
    engine::Analytics::Current().Flush();

    const engine::Json dump = engine::StateDump::Capture("end");
    EXPECT_EQ(dump["store"].dump(), R"({"Level":4,"Volume":1.0})");
    EXPECT_EQ(dump["analytics"].dump(), R"([{"name":"level_start  ","params":"{\"level\":4}"}])");
    EXPECT_EQ(dump["haptics"], engine::Json::array({"heavy"}));
    EXPECT_NE(TempDirectory::Read(folder / "store.json").find("\"Level\": 4"), std::string::npos);
    EXPECT_NE(TempDirectory::Read(folder / "analytics.jsonl").find("level_start  "), std::string::npos);
}

}  // namespace
