#include <algorithm>
#include <map>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/app/SimDumps.h"
#include "tests/engine/assets/Scratch.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Json;

// What the game asked to hear, as `horde sim` dumps it: every headless run records its sounds
// on a silent backend and opens no sound device.
class GameSoundsTest : public sim_dumps::SimTest {
protected:
    std::map<std::string, Json> Dumps(const std::string& script, int scene = 1, double seconds = -1.0) {
        horde::SimOptions options;
        options.scene = scene;
        // The boss of level 27 on has the whole health the boss scripts are timed for.
        if (scene == 3) options.level = 27;
        options.select = {"/Nobody"};  // the sounds are all these tests read
        if (!script.empty()) options.script = HORDE_SOURCE_DIR "/tests/data/scripts/" + script;
        if (seconds >= 0.0) options.seconds = seconds;
        options.dataDir = data.path.string();
        options.dump = probe::Scratch(script + std::to_string(scene) + ".dump.json");
        return sim_dumps::Run(options);
    }
    static int Count(const Json& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), Json(name)));
    }

    TempDirectory data;
};

// Every bullet fired is heard, and every spent magazine: a full one holds ten.
TEST_F(GameSoundsTest, TheGunSoundsItsShotsItsHitsAndItsReload) {
    const std::map<std::string, Json> dumps = Dumps("head_shot.json");
    const Json& headOff = dumps.at("head off")["audio"];
    const Json& played = headOff["played"];
    ASSERT_EQ(Count(played, "headshot"), 1) << headOff;
    const auto headShot = std::find(played.begin(), played.end(), Json("headshot"));
    EXPECT_EQ(*(headShot - 1), "shot") << "the head shot follows its shot";
    EXPECT_EQ(headOff["looping"], Json::array({"engine"})) << "the truck drives with its engine running";
    const Json& reloaded = dumps.at("reloaded")["audio"];
    EXPECT_GE(Count(reloaded["played"], "reload"), 1) << reloaded;
    EXPECT_EQ(Count(reloaded["played"], "shot"), 10 * Count(reloaded["played"], "reload")) << reloaded;
    EXPECT_GE(Count(reloaded["played"], "hit"), 1) << reloaded;
}

TEST_F(GameSoundsTest, TheResultScreensPlayTheirStings) {
    EXPECT_EQ(Count(Dumps("lose.json").at("failed")["audio"]["played"], "fail"), 1);
    const Json tally = Dumps("win_tally.json").at("tally")["audio"]["played"];
    EXPECT_EQ(Count(tally, "win"), 1) << tally;
    EXPECT_EQ(Count(tally, "fail"), 0) << tally;
}

// A tap on a button clicks; the street started again runs one engine, its old truck's gone with it.
TEST_F(GameSoundsTest, ButtonsClickAndAReloadedStreetLeavesNoLoopBehind) {
    EXPECT_EQ(Count(Dumps("slowmo_toggle.json").at("slow motion")["audio"]["played"], "click"), 1);
    const Json restarted = Dumps("lose_restart.json").at("restarted")["audio"];
    EXPECT_EQ(Count(restarted["played"], "click"), 1) << restarted;
    EXPECT_EQ(Count(restarted["played"], "engine (loop)"), 2) << restarted;
    EXPECT_EQ(restarted["looping"], Json::array({"engine"})) << restarted;
}

TEST_F(GameSoundsTest, ACarDrivesWithItsEngineRunningUntilItsWreckBlowsUp) {
    const std::map<std::string, Json> dumps = Dumps("zombie_car.json");
    EXPECT_EQ(dumps.at("driving")["audio"]["looping"], Json::array({"engine", "engine"})) << "the truck's and the car's";
    const Json& wrecked = dumps.at("wrecked")["audio"];
    EXPECT_EQ(wrecked["looping"], Json::array({"engine"})) << wrecked;
    EXPECT_GE(Count(wrecked["played"], "explosion"), 1) << wrecked;
}

// The pursuers a road zone drops groan as they set off, each in a voice of its own.
TEST_F(GameSoundsTest, PursuersGroanAsTheyGiveChase) {
    const Json played = Dumps("street_chase.json").at("chasing")["audio"]["played"];
    int voices = 0;
    for (const char* groan : {"groan1", "groan2", "groan3"}) voices += Count(played, groan) > 0;
    EXPECT_GE(voices, 2) << played;
}

TEST_F(GameSoundsTest, TheBossStompsTakesItsHitsAndFallsToTheWinSting) {
    const Json played = Dumps("boss_win.json", 3).at("end")["audio"]["played"];
    EXPECT_GE(Count(played, "stomp"), 2) << played;
    EXPECT_GE(Count(played, "hit"), 250) << "one a bullet, for all of its health";
    EXPECT_EQ(Count(played, "win"), 1);
}

TEST_F(GameSoundsTest, TheRescueHelicopterHoversWithItsRotorTurning) {
    EXPECT_EQ(Dumps("", 2, 0.5).at("end")["audio"]["looping"], Json::array({"heli"}));
}

// The settings a player chose are read at start-up; the run itself never opens a device.
TEST_F(GameSoundsTest, AHeadlessRunReadsTheStoredSettingsAndOpensNoDevice) {
    TempDirectory::Write(data / "store.json", R"({"Volume": 0.3, "Muted": 1})");
    const Json audio = Dumps("", 1, 0.5).at("end")["audio"];
    EXPECT_FLOAT_EQ(audio["volume"].get<float>(), 0.3f);
    EXPECT_EQ(audio["muted"], true);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
