/*
 * Captures the engine's state as JSON and checks its keys, its clocks, the seed and the way
 * objects and their references are written. The fixture builds a truck with one Probe and a child
 * gun, so that references to an object and to a component both appear. Sections such as the store
 * are filled by functions registered with the dump, which outlive a test and so are taken out
 * again by the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/sim/StateDump.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace probe {
namespace {

using engine::Json;

class StateDumpTest : public AssetsTest {
protected:
    StateDumpTest() {
        engine::GameObject& truck = Create("Truck");
        truck.SetLayer(3);
        truck.GetTransform().SetPosition({1, 2, 3});
        Probe& probe = truck.AddComponent<Probe>();
        probe.count = 5;
        probe.target = &Create("Gun", &truck.GetTransform());
        // Pointing the probe at itself gives a component reference whose path is known: that of
        // the truck.
        probe.partner = &probe;
    }
    // The registration is static, so without this the function would still fill the store in later
    // tests. A destructor does it even when an assertion ends the test early.
    ~StateDumpTest() override { engine::StateDump::AddSection("store", nullptr); }
};

TEST_F(StateDumpTest, HasEveryKeyAndEmptySectionsWhenNobodyContributes) {
    engine::Log::Info("hello");
    engine::Time::timeScale = 0.5f;
    engine.Step(3);
    const Json dump = engine::StateDump::Capture("after three");
    std::vector<std::string> keys;
    for (const auto& [key, value] : dump.items()) keys.push_back(key);
    // Sorted so that the comparison depends on which keys exist and not on their order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"analytics", "fixedDeltaTime", "frame", "gameTime", "haptics", "log", "name",
                                              "objects", "realTime", "scene", "screen", "seed", "statics", "store", "timeScale"}));
    EXPECT_EQ(dump["name"], "after three");
    EXPECT_EQ(dump["frame"], 3);
    EXPECT_NEAR(dump["realTime"].get<double>(), 3.0 / 60, 1e-9);
    // Three frames at half speed advance the game clock by 1.5 frames, while the real clock above
    // moves by three.
    EXPECT_NEAR(dump["gameTime"].get<double>(), 1.5 / 60, 1e-9);
    EXPECT_EQ(dump["timeScale"], 0.5);
    EXPECT_EQ(dump["fixedDeltaTime"], 0.02);
    EXPECT_EQ(dump["screen"], (Json{{"width", 540}, {"height", 960}}));
    // The test's own scene was not loaded from a build list, hence no index and no name.
    EXPECT_EQ(dump["scene"], (Json{{"index", -1}, {"name", ""}}));
    EXPECT_EQ(dump["statics"]["Probe.total"], 0);
    EXPECT_EQ(dump["log"], Json::array({"hello"}));
    EXPECT_EQ(dump["store"], Json::object());
    EXPECT_EQ(dump["analytics"], Json::array());
    EXPECT_EQ(dump["haptics"], Json::array());
}

// The seed is the one the generator was last given, whoever gave it, so a dump tells how to repeat its run.
TEST_F(StateDumpTest, TellsTheSeedInUse) {
    EXPECT_EQ(engine::StateDump::Capture("engine's")["seed"], 1) << "the engine's default";
    // This is 2^64 - 59, which neither a signed 64-bit integer nor a double can hold exactly, so
    // it shows that the seed is kept as an unsigned integer.
    const std::uint64_t large = 18446744073709551557ull;
    engine::Random::InitState(large);
    EXPECT_EQ(engine::StateDump::Capture("reseeded")["seed"].get<std::uint64_t>(), large);
}

TEST_F(StateDumpTest, ObjectsCarryPlacementAndEveryRegisteredFieldWithPathsForReferences) {
    const Json objects = engine::StateDump::Capture("now")["objects"];
    ASSERT_EQ(objects.size(), 2u);
    const Json& truck = objects[0];
    EXPECT_EQ(truck["path"], "/Truck");
    // The fixture set layer 3; the dump gives the layer's name in place of its number.
    EXPECT_EQ(truck["layer"], "Enemy");
    EXPECT_EQ(truck["position"], Json::array({1, 2, 3}));
    EXPECT_EQ(truck["activeInHierarchy"], true);
    ASSERT_EQ(truck["components"].size(), 1u);  // the transform is the object's own placement
    const Json& probe = truck["components"][0];
    EXPECT_EQ(probe["type"], "Probe");
    EXPECT_EQ(probe["enabled"], true);
    // Registering another field on Probe, or removing one, means changing this count.
    EXPECT_EQ(probe["fields"].size(), 14u);
    EXPECT_EQ(probe["fields"]["count"], 5);
    EXPECT_EQ(probe["fields"]["target"], "/Truck/Gun");
    // A reference to a component is written as the path of the object it sits on; an unset one, as
    // below, is null.
    EXPECT_EQ(probe["fields"]["partner"], "/Truck");
    EXPECT_EQ(probe["fields"]["spawn"], nullptr);
    EXPECT_EQ(objects[1]["path"], "/Truck/Gun");
}

TEST_F(StateDumpTest, ContributorsFillTheirSectionsAndSelectorsLimitTheObjects) {
    engine::StateDump::AddSection("store", [] { return Json{{"Level", 4}}; });
    engine::Selector gun;
    ASSERT_FALSE(engine::Selector::Parse("name:Gun", gun));
    // The selector leaves out the truck, though it is the gun's parent.
    const Json dump = engine::StateDump::Capture("now", {gun});
    EXPECT_EQ(dump["store"], (Json{{"Level", 4}}));
    ASSERT_EQ(dump["objects"].size(), 1u);
    EXPECT_EQ(dump["objects"][0]["path"], "/Truck/Gun");
}

}  // namespace
}  // namespace probe
