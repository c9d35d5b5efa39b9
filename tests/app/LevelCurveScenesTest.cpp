#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/SimDumps.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;
using sim_dumps::ObjectsNamed;

// The street and the boss street as `horde sim --level N` starts them: what the level number
// changes in them.
class LevelCurveScenesTest : public sim_dumps::SimTest {
protected:
    static Json Start(int scene, int level, const std::vector<std::string>& select) {
        horde::SimOptions options;
        options.scene = scene;
        options.level = level;
        options.seconds = 0.5;
        options.dump = probe::Scratch("level_curve.dump.json");
        options.select = select;
        return sim_dumps::Run(options).at("end");
    }
    static Json Field(const Json& dump, const std::string& name, const std::string& type, const std::string& field) {
        const auto objects = ObjectsNamed(dump, name);
        if (objects.empty()) {
            ADD_FAILURE() << "no " << name;
            return {};
        }
        for (const Json& component : objects.front()["components"])
            if (component["type"] == type) return component["fields"][field];
        ADD_FAILURE() << "no " << type << " on " << name;
        return {};
    }
    static bool Active(const Json& dump, const std::string& name) {
        const auto objects = ObjectsNamed(dump, name);
        return !objects.empty() && objects.front()["active"].get<bool>();
    }
};

// A newcomer's street forgives more hits and meets no marauders on foot before its second car
// zone; the later streets leave the truck a small budget (the armour a player has earned by then
// makes it up) and bring every attacker in.
TEST_F(LevelCurveScenesTest, TheStreetsBudgetAndAttackersFollowTheLevelNumber) {
    const std::vector<std::string> select{"/Truck", "/Zones/Car Zone 0", "/Activators/Show Marauder 0",
                                          "/Activators/Show Marauder 2", "/Activators/Show Marauder 4"};
    const struct {
        int level;
        int budget;
        bool firstMarauders, secondMarauders;
    } cases[] = {{1, 50, false, false}, {7, 33, false, true}, {13, 16, true, true}, {29, 10, true, true}};
    for (const auto& c : cases) {
        const Json dump = Start(1, c.level, select);
        EXPECT_EQ(Field(dump, "Truck", "PlayerTruck", "shootsToKill"), c.budget) << "level " << c.level;
        EXPECT_TRUE(Active(dump, "Car Zone 0")) << "cars come early in every street, level " << c.level;
        EXPECT_EQ(Active(dump, "Show Marauder 0"), c.firstMarauders) << "level " << c.level;
        EXPECT_EQ(Active(dump, "Show Marauder 2"), c.secondMarauders) << "level " << c.level;
        EXPECT_TRUE(Active(dump, "Show Marauder 4")) << "level " << c.level;
    }
}

// The boss of a later level takes more bullets, and it takes the level's health as its whole, so
// that its health bar starts full at any level.
TEST_F(LevelCurveScenesTest, TheBossGrowsTougherWithTheLevelAndItsBarStartsFull) {
    float before = 0.0f;
    for (const int level : {3, 15, 27, 30}) {
        const Json dump = Start(3, level, {"/Boss"});
        const float health = Field(dump, "Boss", "BossController", "health").get<float>();
        EXPECT_GE(health, before) << "level " << level;
        EXPECT_FLOAT_EQ(Field(dump, "Boss", "BossController", "maxHealth").get<float>(), health) << "level " << level;
        before = health;
    }
    EXPECT_FLOAT_EQ(before, 250.0f) << "from level 27 on, the boss of old";
    EXPECT_LT(Field(Start(3, 3, {"/Boss"}), "Boss", "BossController", "health").get<float>(), 170.0f);
}

}  // namespace
