/*
 * Plays scene 2 through RunSim with scripted input and checks the state of the game at named
 * moments. Each test makes one run: Dumps executes the script and indexes the resulting dumps by
 * name, and the static helpers then look up objects by path and component fields by type. The
 * checks of one test thus describe successive moments of the same game.
 */
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Runtime.h"
#include "app/SimCommand.h"
#include "engine/core/Json.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;

// In the order in which the game brings the groups on. Tests use the position in this array as the
// group number, so reordering it would break them.
const char* const kGroups[] = {"/Zone Groups/Main Street", "/Zone Groups/Warehouse Roof", "/Zone Groups/Fountain",
                               "/Zone Groups/Garage Roof", "/Zone Groups/Square Far Side"};

// The sniper game as `horde sim --scene 2` plays it, on seed 1, with the scripts of tests/data/sniper.
class SniperScenarioTest : public testing::Test {
protected:
    SniperScenarioTest() { horde::RegisterAllTypes(); }

    // Runs the script and returns its dumps by name; of two dumps with the same name the later
    // would replace the earlier. The script's name is part of the dump's file name, so tests with
    // different scripts write different files.
    std::map<std::string, Json> Dumps(const std::string& script) {
        horde::SimOptions options;
        options.scene = 2;
        options.script = HORDE_SOURCE_DIR "/tests/data/sniper/" + script;
        options.dump = probe::Scratch("sniper_" + script + ".dump.json");
        std::ostringstream errors;
        EXPECT_EQ(horde::RunSim(options, errors), 0) << errors.str();
        std::ifstream in(options.dump);
        std::map<std::string, Json> named;
        // Has to be a named variable: the loop below walks a reference into it, which a temporary
        // would not keep alive.
        const Json document = Json::parse(in);
        for (const Json& dump : document["dumps"]) named[dump["name"]] = dump;
        return named;
    }
    // Returns a copy, or a null value after recording a failure, so the result does not depend on
    // how long `dump` lives.
    static Json ObjectAt(const Json& dump, const std::string& path) {
        for (const Json& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path;
        return {};
    }
    // Takes the first component of the given type on the object.
    static Json Field(const Json& dump, const std::string& path, const std::string& type, const std::string& field) {
        const Json object = ObjectAt(dump, path);
        for (const Json& component : object["components"])
            if (component["type"] == type) return component["fields"][field];
        ADD_FAILURE() << "no " << type << " on " << path;
        return {};
    }
    // `group` is an index into kGroups. The text is empty while the group is being played,
    // "ZOMBIEWIN" once it is lost and "PeopleWin" once its citizen is saved.
    static std::string Outcome(const Json& dump, int group) { return Field(dump, kGroups[group], "RelativeMotion", "winText"); }
    static int ZonesShown(const Json& dump) { return Field(dump, "/SpawnManager", "SpawnManager", "numOfActiveZone"); }
    static std::string CitizensRow(const Json& dump) {
        return Field(dump, "/HUD/Win Panel/Result Panel/Citizens Row/Count", "Label", "text");
    }
};

TEST_F(SniperScenarioTest, WithNoInputEveryGroupIsLostInTurnAndTheWinPanelFollows) {
    std::map<std::string, Json> dumps = Dumps("no_input.json");
    // At k = 2, for example, three zones have been shown, groups 0 and 1 are lost, group 2 is
    // active and undecided, and groups 3 and 4 are still inactive.
    for (int k = 0; k < 5; ++k) {
        const Json& dump = dumps["group " + std::to_string(k)];
        EXPECT_EQ(ZonesShown(dump), k + 1) << "group " << k;
        EXPECT_EQ(ObjectAt(dump, kGroups[k])["active"], true) << "group " << k;
        EXPECT_EQ(Outcome(dump, k), "") << "group " << k << " is still being played";
        for (int before = 0; before < k; ++before) EXPECT_EQ(Outcome(dump, before), "ZOMBIEWIN") << "group " << before;
        for (int after = k + 1; after < 5; ++after) EXPECT_EQ(ObjectAt(dump, kGroups[after])["active"], false);
    }
    const Json& tally = dumps["tally"];
    EXPECT_EQ(ObjectAt(tally, "/HUD/Win Panel")["active"], true);
    EXPECT_EQ(tally["statics"]["SpawnManager.alivedCityzens"], 0);
    EXPECT_EQ(CitizensRow(tally), "0 / 5");
}

TEST_F(SniperScenarioTest, DraggingTheScopeOntoTheZombiesSavesTheCitizenAndTheHelicopterLiftsItAway) {
    std::map<std::string, Json> dumps = Dumps("rescue.json");
    const Json& saved = dumps["saved"];
    EXPECT_EQ(Outcome(saved, 0), "PeopleWin");
    EXPECT_EQ(saved["statics"]["SpawnManager.alivedCityzens"], 1);
    EXPECT_EQ(saved["statics"]["SpawnManager.killedZombies"], 1);

    const Json lifting = ObjectAt(dumps["lifting"], "/Helicopter/Citizen");
    EXPECT_EQ(lifting["active"], true);
    EXPECT_GT(lifting["position"][1].get<double>(), 3.0) << "off the street, on its way up";

    // By this dump the lift is over: the citizen under the helicopter is hidden again, the
    // helicopter is at height 25 and the second group has come on.
    const Json& next = dumps["next"];
    EXPECT_EQ(ObjectAt(next, "/Helicopter/Citizen")["active"], false);
    EXPECT_NEAR(ObjectAt(next, "/Helicopter")["position"][1].get<double>(), 25.0, 1e-3);
    EXPECT_EQ(ZonesShown(next), 2);

    const Json& tally = dumps["tally"];
    EXPECT_EQ(ObjectAt(tally, "/HUD/Win Panel")["active"], true);
    // The rescue in group 0 is still the only one when the panel comes up.
    EXPECT_EQ(CitizensRow(tally), "1 / 5");
}

// The view turned up and to the right of group 0's citizen: the arrow on the sight's rim points down
// and to the left, and goes once the citizen is back in the sight or has been eaten.
TEST_F(SniperScenarioTest, TheGuideArrowPointsToTheCitizenOnlyWhileItIsOutOfTheSight) {
    std::map<std::string, Json> dumps = Dumps("guide.json");
    const std::string arrow = "/Scope/Guide/Arrow";
    EXPECT_EQ(ObjectAt(dumps["in view"], arrow)["active"], false);
    const Json& away = dumps["looking away"];
    // Stops the test if the arrow is hidden, as its position and angle would then mean nothing.
    ASSERT_EQ(ObjectAt(away, arrow)["active"], true);
    const Json at = Field(away, arrow, "RectTransform", "anchoredPosition");
    const float x = at[0].get<float>(), y = at[1].get<float>();
    EXPECT_LT(x, 0.0f);
    EXPECT_LT(y, 0.0f);
    EXPECT_NEAR(std::hypot(x, y), Field(away, "/Scope/Guide", "ScopeGuide", "rim").get<float>(), 0.01f) << "on the rim";
    const float turned = ObjectAt(away, arrow)["localEuler"][2].get<float>();
    // atan2 gives a negative angle for a point below the centre, while localEuler is expected as
    // its positive equal, so a full turn is added: x = y = -1 gives -135, which becomes 225. This
    // holds only because y was found to be negative above.
    EXPECT_NEAR(turned, std::atan2(y, x) * 180.0f / 3.14159265f + 360.0f, 0.1f) << "pointing outwards";
    EXPECT_EQ(ObjectAt(dumps["back"], arrow)["active"], false);
    EXPECT_EQ(Outcome(dumps["eaten"], 0), "ZOMBIEWIN");
    EXPECT_EQ(ObjectAt(dumps["eaten"], arrow)["active"], false) << "nobody left to point at";
}

}  // namespace
