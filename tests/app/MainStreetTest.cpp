#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/app/SimDumps.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;
using sim_dumps::ObjectsNamed;
using sim_dumps::Position;
using sim_dumps::Static;

// The main street as `horde sim --scene 1 --level 1` plays it, with a script of
// tests/data/scripts: its dumps of the truck, the zombies, the spawner and the finish.
class MainStreetTest : public sim_dumps::SimTest {
protected:
    std::map<std::string, Json> Play(const std::string& script, double seconds, const std::vector<std::string>& more = {}) {
        horde::SimOptions options;
        options.scene = 1;
        options.level = 1;
        options.seconds = seconds;
        options.script = HORDE_SOURCE_DIR "/tests/data/scripts/" + script;
        options.dump = probe::Scratch(script + ".dump.json");
        options.select = {"/Truck", "type:SetupedZombie", "/SpawnManager", "name:Win Point", "name:Win Zone", "name:Finish Camera",
                          "/Truck/Gun Mount/Gunner"};
        options.select.insert(options.select.end(), more.begin(), more.end());
        return sim_dumps::Run(options);
    }
    // In scene order, which a dump keeps while no zombie is added.
    static std::vector<Json> PursuerObjects(const Json& dump) {
        std::vector<Json> found;
        for (const Json& object : dump["objects"])
            if (object["name"].get<std::string>().starts_with("Pursuer ")) found.push_back(object);
        return found;
    }
    static std::vector<glm::vec3> Pursuers(const Json& dump) {
        std::vector<glm::vec3> found;
        for (const Json& object : PursuerObjects(dump)) found.push_back(Position(object));
        return found;
    }
    static float Speed(const Json& object, const std::string& type) {
        for (const Json& component : object["components"])
            if (component["type"] == type) return component["fields"]["speed"];
        ADD_FAILURE() << "no " << type << " on " << object["path"];
        return 0.0f;
    }
};

// The truck comes in on its start path at its driving pace, stands still from 2 s to 4 s, and
// from the path's end on drives itself.
TEST_F(MainStreetTest, TheTruckComesInOnItsStartPathHaltsFromTwoToFourSecondsAndDrivesOn) {
    auto dumps = Play("start_path.json", 7.1);
    auto truck = [&](const char* name) { return Position(ObjectsNamed(dumps[name], "Truck").at(0)); };
    EXPECT_NEAR(truck("coming in").z, 8.0f, 0.2f);
    const glm::vec3 halted = truck("halted");
    EXPECT_NEAR(halted.z, 16.0f, 0.2f);
    EXPECT_EQ(truck("still halted"), halted);
    EXPECT_GT(truck("going on").z, halted.z + 3.0f);
    EXPECT_NEAR(truck("a second on").z - truck("driving").z, 8.0f, 0.2f) << "at its own pace";
    for (const char* name : {"halted", "driving"}) {
        EXPECT_NEAR(truck(name).x, 0.0f, 0.01f) << name;
        EXPECT_NEAR(truck(name).y, 0.0f, 0.01f) << name;
    }
    const Json driving = ObjectsNamed(dumps["a second on"], "Truck").at(0);
    for (const Json& component : driving["components"])
        if (component["type"] == "Rigidbody") {
            EXPECT_EQ(component["fields"]["isKinematic"], false) << "physics has it back";
        }
}

// No input at all: the zones drop zombies as the truck passes them, and those fall behind at first
// and then, faster every second, close in on it without pushing it off its course.
TEST_F(MainStreetTest, TheZonesSendPursuersThatCloseInOnTheTruck) {
    auto dumps = Play("street_chase.json", 42);
    EXPECT_EQ(Static(dumps["before the first zone"], "spawnedZombies"), 0);
    const Json& passed = dumps["passed"];
    const auto behind = Pursuers(passed);
    ASSERT_FALSE(behind.empty());
    EXPECT_EQ(Static(passed, "spawnedZombies"), static_cast<int>(behind.size()));
    EXPECT_GT(Static(dumps["further on"], "spawnedZombies"), Static(passed, "spawnedZombies")) << "more zones, more zombies";

    const Json& chasing = dumps["chasing"];
    const glm::vec3 truckThen = Position(ObjectsNamed(passed, "Truck").at(0));
    const glm::vec3 truckNow = Position(ObjectsNamed(chasing, "Truck").at(0));
    const auto now = Pursuers(chasing);
    ASSERT_EQ(now.size(), behind.size()) << "no zone between the two dumps";
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_LT(glm::distance(now[i], truckNow), glm::distance(behind[i], truckThen)) << "pursuer " << i;
    // Four seconds on, each runs four units a second faster and animates four tenths faster.
    const std::vector<Json> then = PursuerObjects(passed), later = PursuerObjects(chasing);
    for (std::size_t i = 0; i < later.size(); ++i) {
        EXPECT_FLOAT_EQ(Speed(later[i], "NavAgent") - Speed(then[i], "NavAgent"), 4.0f) << "pursuer " << i;
        EXPECT_NEAR(Speed(later[i], "Animator") - Speed(then[i], "Animator"), 0.4f, 1e-4f) << "pursuer " << i;
    }
    for (const char* name : {"passed", "chasing", "further on"}) {
        const glm::vec3 truck = Position(ObjectsNamed(dumps[name], "Truck").at(0));
        EXPECT_NEAR(truck.x, 0.0f, 0.05f) << name << ": the truck keeps to the middle of the road";
        EXPECT_NEAR(truck.y, 0.0f, 0.1f) << name;
    }
}

// A board of all three kinds the street offers, met through the death paths of what it holds: two
// pursuers, the first two marauders and the eaters of the first two groups. The finish opens once,
// a second or two after the last rescue, and the spawner ends with the player's gun.
TEST_F(MainStreetTest, MeetingEveryKindOfTaskOpensTheFinishOnce) {
    auto dumps = Play("street_tasks.json", 57);
    const Json& down = dumps["zombies and marauders down"];
    EXPECT_EQ(Static(down, "killedZombies"), 2);
    EXPECT_EQ(Static(down, "killedMarodeurs"), 2);
    EXPECT_EQ(Static(dumps["one citizen saved"], "alivedCityzens"), 1);

    const Json& last = dumps["the last rescue"];
    EXPECT_EQ(Static(last, "alivedCityzens"), 2);
    EXPECT_TRUE(ObjectsNamed(last, "Win Zone").empty()) << "not before the board's next check";
    EXPECT_EQ(ObjectsNamed(last, "Win Point").at(0)["path"], "/Truck/Win Point");

    for (const char* name : {"two seconds on", "later"}) {
        const Json& after = dumps[name];
        const auto finish = ObjectsNamed(after, "Win Zone");
        ASSERT_EQ(finish.size(), 1u) << name << ": SpawnWinZone ran once";
        EXPECT_EQ(finish[0]["path"], "/Win Point/Win Zone");
        EXPECT_TRUE(ObjectsNamed(after, "SpawnManager").empty()) << name;
        const Json gunner = ObjectsNamed(after, "Gunner").at(0);
        for (const Json& component : gunner["components"])
            EXPECT_NE(component["type"], "Shooting") << name << ": the player can no longer shoot";
    }

    // The truck rolls into the finish, the finish camera falls onto its side and the result screen
    // counts this level; NEXT goes on to level 2, the sniper game.
    const Json& tally = dumps["tally"];
    const Json camera = ObjectsNamed(tally, "Finish Camera").at(0);
    EXPECT_NEAR(camera["localEuler"][2].get<double>(), 270.0, 0.01);
    EXPECT_EQ(Static(tally, "killedMarodeurs"), 2);
    EXPECT_EQ(Static(tally, "alivedCityzens"), 2);
    const Json& next = dumps["next level"];
    EXPECT_EQ(next["scene"]["index"], 2);
    EXPECT_EQ(next["store"]["Level"], 2);
    const glm::vec3 placed = Position(ObjectsNamed(dumps["two seconds on"], "Win Point").at(0));
    EXPECT_EQ(Position(ObjectsNamed(dumps["later"], "Win Point").at(0)), placed) << "the finish stays where it was placed";
    EXPECT_GT(placed.z, Position(ObjectsNamed(dumps["two seconds on"], "Truck").at(0)).z) << "ahead of the truck";
}

// The finish placed by the spawner on the street itself, among its houses and its pursuers: the car
// that rushes the gate gets there and the gate's blast throws it back.
TEST_F(MainStreetTest, TheFinishsRushCarRamsTheGateAndIsBlastedBack) {
    auto dumps = Play("finish_rush.json", 12.1, {"name:Finish Car", "name:Door Point", "name:Sparks"});
    const std::string gate = "/Win Point/Win Zone/Gate/";
    float nearest = 1e9f, farthestSince = 0.0f;  // the car's distance from the door point
    bool blasted = false;
    for (int tenth = 80; tenth <= 120; ++tenth) {
        const std::string name = "at " + std::to_string(tenth / 10) + "." + std::to_string(tenth % 10) + " s";
        const Json& dump = dumps.at(name);
        const auto car = ObjectsNamed(dump, "Finish Car");
        if (car.empty()) continue;
        const glm::vec3 door = Position(ObjectsNamed(dump, "Door Point").at(0));
        const float gap = glm::distance(glm::vec2(Position(car[0]).x, Position(car[0]).z), glm::vec2(door.x, door.z));
        if (gap < nearest) {
            nearest = gap;
            farthestSince = gap;
        }
        farthestSince = std::max(farthestSince, gap);
        int sparks = 0;
        for (const Json& object : dump["objects"]) {
            const std::string path = object["path"];
            for (const char* wing : {"Left Hinge/Left Wing/Sparks", "Right Hinge/Right Wing/Sparks"})
                if (path == gate + wing && object["activeInHierarchy"].get<bool>()) ++sparks;
        }
        blasted |= sparks == 2;
    }
    EXPECT_LT(nearest, 1.5f) << "the car got to the gate";
    EXPECT_TRUE(blasted) << "both wings of the gate blasted";
    EXPECT_GT(farthestSince, nearest + 3.0f) << "and the blast threw the car back";
}

}  // namespace

namespace {

// No input for a minute: the car zones bring cars beside the truck, never more than two at once,
// and their bots' bullets wear the truck's budget down.
TEST_F(MainStreetTest, TheCarZonesSendAtMostTwoCarsWhoseBotsHitTheTruck) {
    auto dumps = Play("street_cars.json", 60);
    int budget = 15;
    bool hit = false;
    for (int t = 2; t <= 60; t += 2) {
        const Json& dump = dumps["at " + std::to_string(t) + " s"];
        EXPECT_LE(dump["statics"]["SpawnManager.cars"].size(), 2u) << t << " s";
        const Json truck = ObjectsNamed(dump, "Truck").at(0);
        for (const Json& component : truck["components"])
            if (component["type"] == "PlayerTruck") {
                const int now = component["fields"]["shootsToKill"].get<int>();
                hit |= now < budget && Static(dump, "spawndeCars") > 0;
                budget = now;
            }
    }
    EXPECT_GT(Static(dumps["at 60 s"], "spawndeCars"), 0);
    EXPECT_TRUE(hit) << "the truck took hits once cars were on the road";
}

// No input: the truck's budget runs out, while the bots ride on and fire straight ahead, mostly at
// nothing, and their spent bullets fall off the road's edge or lie on it. What the physics world
// holds stays as it was at 40 s, near the street, however long the level runs.
TEST_F(MainStreetTest, SpentBulletsDoNotPileUpHoweverLongTheStreetRuns) {
    auto dumps = Play("street_debris.json", 150, {"type:Rigidbody"});
    const auto bodies = [](const Json& dump) {
        std::vector<glm::vec3> live;
        for (const Json& object : dump["objects"])
            for (const Json& component : object["components"])
                if (component["type"] == "Rigidbody" && component["enabled"] && object["activeInHierarchy"])
                    live.push_back(Position(object));
        return live;
    };
    const auto late = bodies(dumps["at 150 s"]);
    EXPECT_LE(late.size(), bodies(dumps["at 40 s"]).size() + 5);
    EXPECT_EQ(std::ranges::count_if(late, [](glm::vec3 body) { return glm::length(body) > 2000.0f; }), 0)
        << "bodies 2 km or more from the street's start";
}

}  // namespace
