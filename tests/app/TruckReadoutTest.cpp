#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/SimDumps.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;

// What the HUD and the result screens tell the player of the truck, the level and the stars won,
// read from `horde sim` dumps of the game's scenes.
class TruckReadoutTest : public sim_dumps::SimTest {
protected:
    static std::map<std::string, Json> Dumps(const std::string& script, int scene, int level, std::vector<std::string> select,
                                              const std::string& dataDir = "") {
        horde::SimOptions options;
        options.scene = scene;
        options.level = level;
        options.select = std::move(select);
        options.script = HORDE_SOURCE_DIR "/tests/data/scripts/" + script;
        options.dump = probe::Scratch(script + "." + std::to_string(scene) + ".readout.json");
        options.dataDir = dataDir;
        return sim_dumps::Run(options);
    }
    // The object at `path`, or null when the dump does not hold it (a component removed, say).
    static const Json* Object(const Json& dump, const std::string& path) {
        const Json& objects = dump["objects"];
        const auto found = std::find_if(objects.begin(), objects.end(), [&](const Json& object) { return object["path"] == path; });
        return found == objects.end() ? nullptr : &*found;
    }
    // The fields of the component of that type on the object at `path`; null when there is none.
    static Json Of(const Json& dump, const std::string& path, const std::string& type) {
        if (const Json* object = Object(dump, path))
            for (const Json& component : (*object)["components"])
                if (component["type"] == type) return component["fields"];
        return nullptr;
    }
    static std::string Text(const Json& dump, const std::string& path) { return Of(dump, path, "Label")["text"]; }
    static bool Active(const Json& dump, const std::string& path) { return (*Object(dump, path))["active"]; }
    static int Count(const Json& list, const std::string& entry) {
        return static_cast<int>(std::count(list.begin(), list.end(), Json(entry)));
    }
};

// The boss's throws use up the truck's budget of seven one by one: the bar shows what is left at
// every step, each mark points up the road the throws come down, and the warning comes on, once,
// with the last point: one of seven is the first share below a quarter.
TEST_F(TruckReadoutTest, TheBarFollowsEveryHitAndTheWarningComesBelowAQuarter) {
    const std::string bar = "/HUD/Truck Health";
    const std::map<std::string, Json> dumps = Dumps("boss_lose.json", 3, 27, {"/Truck", bar, bar + "/Fill", "/HUD/Hit Marks", "/HUD/Low Health", "/HUD/Low Health/Vignette"});
    int hitsSeen = 0;
    bool warned = false;
    for (int at = 2; at <= 90; at += 2) {
        const Json& dump = dumps.at(std::to_string(at));
        const Json truck = Of(dump, "/Truck", "PlayerTruck");
        if (truck.is_null()) break;  // wrecked: the failure panel has taken the screen
        const int budget = truck["shootsToKill"];
        SCOPED_TRACE("at " + std::to_string(at) + " s, budget " + std::to_string(budget));
        EXPECT_NEAR(Of(dump, bar + "/Fill", "Image")["fillAmount"].get<double>(), budget / 7.0, 1e-5);
        const bool low = budget * 4 < 7;
        EXPECT_EQ(Of(dump, "/HUD/Low Health", "LowHealthWarning")["warning"], low);
        EXPECT_EQ(Active(dump, "/HUD/Low Health/Vignette"), low);
        EXPECT_EQ(Count(dump["haptics"], "warning"), low ? 1 : 0);
        EXPECT_EQ(Count(dump["audio"]["played"], "low_health"), low ? 1 : 0);
        if (budget < 7) {
            const Json mark = Of(dump, "/HUD/Hit Marks", "HitMarks")["lastDirection"];
            EXPECT_GT(mark[1].get<double>(), 0.5) << "the throws come from ahead: " << mark;
        }
        hitsSeen = 7 - budget;
        warned = warned || low;
    }
    EXPECT_EQ(hitsSeen, 6) << "the dumps saw every hit but the wrecking one";
    EXPECT_TRUE(warned);
}

// A gunman in the car alongside on the right: the marks point right.
TEST_F(TruckReadoutTest, HitsFromACarAlongsideMarkItsSide) {
    const std::map<std::string, Json> dumps = Dumps("zombie_car.json", 1, 1, {"/Truck", "/HUD/Hit Marks"});
    const Json& driving = dumps.at("driving");
    ASSERT_LT(Of(driving, "/Truck", "PlayerTruck")["shootsToKill"].get<int>(), 100) << "the car's gunman never hit";
    const Json mark = Of(driving, "/HUD/Hit Marks", "HitMarks")["lastDirection"];
    EXPECT_GT(mark[0].get<double>(), 0.9) << mark;
}

// The failure panel says what undid the level, and which level it was; FAILED types as it always
// has. The sniper has no truck, and cannot be lost in play: its panel speaks of the citizens.
TEST_F(TruckReadoutTest, TheFailurePanelFitsTheModeAndNamesTheLevel) {
    struct Mode {
        int scene, level;
        const char* cause;
    };
    for (const Mode mode : {Mode{1, 5, "The horde wrecked your truck"}, Mode{2, 4, "The horde got the citizens"},
                            Mode{3, 27, "The boss wrecked your truck"}}) {
        SCOPED_TRACE("scene " + std::to_string(mode.scene));
        const Json failed = Dumps("lose.json", mode.scene, mode.level, {"/HUD/Lose Panel/Title", "/HUD/Lose Panel/Subtitle", "/HUD/Lose Panel/Level", "/HUD/Level"}).at("failed");
        EXPECT_EQ(Text(failed, "/HUD/Lose Panel/Title"), "FAILED");
        EXPECT_EQ(Text(failed, "/HUD/Lose Panel/Subtitle"), mode.cause);
        EXPECT_EQ(Text(failed, "/HUD/Lose Panel/Level"), "LEVEL " + std::to_string(mode.level));
        EXPECT_EQ(Text(failed, "/HUD/Level"), "LEVEL " + std::to_string(mode.level));
        EXPECT_FALSE(Active(failed, "/HUD/Level")) << "the HUD gives way to the panel";
    }
}

// The win panel names the level and rates it; the rating is kept for the start screen.
TEST_F(TruckReadoutTest, TheWinPanelNamesTheLevelAndKeepsItsStars) {
    struct Win {
        const char* script;
        int scene, level;
        int stars;
    };
    // The scripted street win meets no task: the one star of every win. Saving none of five
    // citizens gets the sniper as much.
    for (const Win win : {Win{"win_tally.json", 1, 7, 1}, Win{"sniper_none_saved.json", 2, 4, 1}}) {
        SCOPED_TRACE(win.script);
        const std::string stars = "/HUD/Win Panel/Result Panel/Stars";
        const std::map<std::string, Json> dumps = Dumps(win.script, win.scene, win.level, {"/HUD/Win Panel/Result Panel/Header/Level", stars});
        const Json& end = dumps.at("end");
        EXPECT_EQ(Text(end, "/HUD/Win Panel/Result Panel/Header/Level"), "LEVEL " + std::to_string(win.level));
        EXPECT_EQ(Of(end, stars, "WinStars")["earned"], win.stars);
        EXPECT_EQ(end["store"]["Stars" + std::to_string(win.level)], win.stars);
    }
}

// The start screen names the level to be played and shows the stars of those around it.
TEST_F(TruckReadoutTest, TheStartScreenShowsTheLevelAndTheStarsWonAroundIt) {
    const std::string data = probe::Scratch("readout_start_data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data + "/store.json") << R"({"Level": 6, "LevelPassed": 6, "Stars4": 2, "Stars5": 3})";
    std::vector<std::string> select = {"/Start Screen/Level"};
    for (int cell = 0; cell < 5; ++cell) select.push_back("/Start Screen/Level Strip/Cell " + std::to_string(cell) + "/Number");
    select.push_back("/Start Screen/Level Strip/Cell 1");
    const Json waiting = Dumps("start_screen.json", 0, 6, select, data).at("waiting");
    EXPECT_EQ(Text(waiting, "/Start Screen/Level"), "LEVEL 6");
    std::vector<std::string> numbers;
    for (int cell = 0; cell < 5; ++cell) numbers.push_back(Text(waiting, "/Start Screen/Level Strip/Cell " + std::to_string(cell) + "/Number"));
    EXPECT_EQ(numbers, (std::vector<std::string>{"4", "5", "6", "7", "8"}));
    EXPECT_EQ(Of(waiting, "/Start Screen/Level Strip/Cell 1", "LevelCell")["level"], 5);
}

}  // namespace
