/*
 * Plays one short road through the simulator and checks what its named dumps say about the chase,
 * the rescue and the finish. The run happens in the fixture's constructor, so each test starts
 * with the dumps ready and only reads them by the names the script gives.
 */
#include <map>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/app/SimDumps.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;
using sim_dumps::ObjectsNamed;
using sim_dumps::Position;
using sim_dumps::Static;

// A short road of tests/data/road, run as `horde sim` runs it: the truck drives through a zombie
// zone past a hand-placed group of a citizen and its eater, and the script shoots the eater and
// then every pursuer, which meets the board's zombie and citizen tasks.
class RoadScenarioTest : public sim_dumps::SimTest {
protected:
    // gtest builds a new fixture for each test, so the road is simulated afresh every time and the
    // tests share no dumps.
    RoadScenarioTest() {
        horde::SimOptions options;
        options.assetsDir = HORDE_SOURCE_DIR "/tests/data/road";
        options.scene = 0;
        options.seconds = 12.0;
        options.script = HORDE_SOURCE_DIR "/tests/data/road/script.json";
        options.dump = probe::Scratch("road.dump.json");
        dumps = sim_dumps::Run(options);
    }

    std::map<std::string, Json> dumps;
};

TEST_F(RoadScenarioTest, TheZoneSendsPursuersThatCloseInOnTheTruck) {
    EXPECT_EQ(Static(dumps["before the zone"], "spawnedZombies"), 1) << "only the group's eater, before the truck reaches the zone";
    const Json& chase = dumps["chase"];
    const auto pursuers = ObjectsNamed(chase, "Pursuer");
    ASSERT_FALSE(pursuers.empty());
    // The counter takes in the group's eater as well, so three pursuers on the road mean a count
    // of four.
    EXPECT_EQ(Static(chase, "spawnedZombies"), static_cast<int>(pursuers.size()) + 1) << "the pursuers and the eater";
    const glm::vec3 truck = Position(ObjectsNamed(chase, "Truck").at(0));
    const glm::vec3 truckLater = Position(ObjectsNamed(dumps["a second later"], "Truck").at(0));
    const auto later = ObjectsNamed(dumps["a second later"], "Pursuer");
    // Pairs pursuers by their place in the dumps, which holds only while both list the same ones
    // in the same order.
    for (std::size_t i = 0; i < pursuers.size(); ++i)
        EXPECT_LT(glm::distance(Position(later[i]), truckLater), glm::distance(Position(pursuers[i]), truck));
}

// One citizen spawned and one saved: the group's citizen is the only one counted on this road.
TEST_F(RoadScenarioTest, TheGroupWhoseEaterIsShotSavesItsCitizen) {
    const Json& chase = dumps["chase"];
    EXPECT_EQ(Static(chase, "alivedCityzens"), 1);
    EXPECT_EQ(Static(chase, "spawnedCityzens"), 1);
}

TEST_F(RoadScenarioTest, MeetingEveryTaskOpensTheFinishOnceAndEndsTheSpawner) {
    // The finish does not open in the same moment as the last kill, so this dump must still show
    // the spawner and no finish.
    const Json& soon = dumps["within a second of the last kill"];
    EXPECT_TRUE(ObjectsNamed(soon, "Finish").empty());
    EXPECT_FALSE(ObjectsNamed(soon, "SpawnManager").empty());
    const Json& end = dumps["end"];
    EXPECT_EQ(ObjectsNamed(dumps["two seconds after it"], "Finish").size(), 1u);
    EXPECT_EQ(ObjectsNamed(end, "Finish").size(), 1u) << "SpawnWinZone ran once";
    EXPECT_TRUE(ObjectsNamed(end, "SpawnManager").empty());
    EXPECT_EQ(ObjectsNamed(end, "Win Point").at(0)["path"], "/Win Point") << "the finish stays where it was placed";
    // These counters are statics, so they can still be read here although the SpawnManager object
    // is gone.
    EXPECT_EQ(Static(end, "killedZombies"), Static(end, "spawnedZombies")) << "the statistics stay for the result screen";
}

}  // namespace
