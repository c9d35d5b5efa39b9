/*
 * Opens the local services on a temporary folder, adds their sections to the state dump, and
 * checks that one round of game calls shows up both in the dump and in the files on disk. Opening
 * and adding sections both come before the capture, since the dump's service sections are filled
 * by contributors.
 */
#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Haptics.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "engine/services/ServiceDumpSections.h"
#include "engine/sim/StateDump.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

class ServiceDumpSectionsTest : public testing_support::EngineTest {
protected:
    // Runs before the folder member is destroyed, so the static override is gone before its
    // directory is.
    ~ServiceDumpSectionsTest() override { engine::DataDirectory::ClearOverride(); }
    TempDirectory folder;
};

TEST_F(ServiceDumpSectionsTest, LocalServicesOpenOnTheirDataDirectoryAndDumpsShowWhatTheGameDid) {
    engine::OpenLocalServices(folder.path);
    engine::AddServiceDumpSections();
    engine::KeyValueStore::Current().SetInt("Level", 4);
    engine::KeyValueStore::Current().SetFloat("Volume", 1.0f);
    engine::Analytics::Current().Report("level_start  ", "{\"level\":4}");
    engine::Haptics::Current().Play(engine::HapticType::Heavy, true);
    engine::Analytics::Current().Flush();

    const engine::Json dump = engine::StateDump::Capture("end");
    // Compared as text, so the float has to be written as 1.0 and not as 1.
    EXPECT_EQ(dump["store"].dump(), R"({"Level":4,"Volume":1.0})");
    EXPECT_EQ(dump["analytics"].dump(), R"([{"name":"level_start  ","params":"{\"level\":4}"}])");
    EXPECT_EQ(dump["haptics"], engine::Json::array({"heavy"}));
    EXPECT_NE(TempDirectory::Read(folder / "store.json").find("\"Level\": 4"), std::string::npos);
    EXPECT_NE(TempDirectory::Read(folder / "analytics.jsonl").find("level_start  "), std::string::npos);
}

}  // namespace
