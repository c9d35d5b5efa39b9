/*
 * Tests the registry that lets data reach C++ types by name: looking up types and their bases,
 * moving fields and statics to and from JSON, and calling methods with JSON arguments. Creature
 * and Walker describe their members in Reflect(), the fixture registers them, and the tests then
 * work through the descriptions the registry returns. Load and call results are optional faults,
 * so EXPECT_FALSE on one means success and a comparison with a string checks the message. The last
 * test uses the codecs for colours and layer masks directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Json;

// The gap between the values makes sure that names are tied to values and not to positions in the
// list.
enum class Mood { Calm = 0, Angry = 3 };

class Creature : public engine::Behaviour {
public:
    int health = 10;
    static inline int population = 0;
    void Hurt(int amount) { health -= amount; }
    // Fills in the description with names and member pointers; data can reach just what is listed
    // here.
    static void Reflect(engine::Type<Creature>& type) {
        type.Field("health", &Creature::health).Static("population", &Creature::population).Method("Hurt", &Creature::Hurt);
    }
};

class Walker : public Creature {
public:
    Mood mood = Mood::Calm;
    glm::vec3 goal{0.0f};
    std::vector<float> pace{1.0f};
    // Not listed in Reflect(), so it is absent from the field names the tests expect.
    bool stopped = false;
    void Stop() { stopped = true; }
    static void Reflect(engine::Type<Walker>& type) {
        // Naming the base is what makes IsA() hold for Creature and brings in the inherited health
        // field.
        type.Base<Creature>().Field("mood", &Walker::mood).Field("goal", &Walker::goal).Field("pace", &Walker::pace);
        type.Method("Stop", &Walker::Stop);
    }
};

namespace Herd {
class Sheep : public engine::Behaviour {};
}  // namespace Herd

class TypeRegistryTest : public testing_support::EngineTest {
protected:
    // Runs for each test of the fixture, so within one process the same enum and types are
    // registered repeatedly, and that has to be harmless.
    TypeRegistryTest() {
        engine::RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        HORDE_TYPE(Creature);
        HORDE_TYPE(Walker);
    }
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    engine::SaveContext save;
    engine::LoadContext load;
};

TEST_F(TypeRegistryTest, FindsTypesByNameAndKnowsTheirBases) {
    const auto* walker = registry.Find("Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->IsA(*registry.Find<Creature>()));
    EXPECT_FALSE(registry.Find<Creature>()->IsA(*walker));
    // An unknown name gives null and no fault, so callers have to check before using the result.
    EXPECT_EQ(registry.Find("Nobody"), nullptr);
}

// Data names a type as its code spells it, namespace included.
TEST_F(TypeRegistryTest, ATypeIsRegisteredUnderTheNameItIsWrittenWith) {
    EXPECT_EQ(HORDE_TYPE(Herd::Sheep).name, "Herd::Sheep");
    EXPECT_EQ(registry.Find("Herd::Sheep"), registry.Find<Herd::Sheep>());
}

TEST_F(TypeRegistryTest, FieldsIncludeInheritedOnesBaseFirst) {
    std::vector<std::string> names;
    for (const auto* field : registry.Find<Walker>()->AllFields()) names.push_back(field->name);
    EXPECT_EQ(names, (std::vector<std::string>{"health", "mood", "goal", "pace"}));
}

TEST_F(TypeRegistryTest, FieldsGoToAndFromJson) {
    Walker& walker = Create("w").AddComponent<Walker>();
    const auto* info = registry.Find<Walker>();
    EXPECT_FALSE(info->FindField("mood")->load(walker, "Angry", load));
    EXPECT_FALSE(info->FindField("goal")->load(walker, Json::array({1, 2, 3}), load));
    EXPECT_FALSE(info->FindField("health")->load(walker, 4, load));
    EXPECT_EQ(walker.mood, Mood::Angry);
    EXPECT_EQ(walker.goal, glm::vec3(1, 2, 3));
    // An enum is saved by name: "Angry" comes out, not 3.
    EXPECT_EQ(info->FindField("mood")->save(walker, save), "Angry");
    EXPECT_EQ(info->FindField("health")->save(walker, save), 4);
}

TEST_F(TypeRegistryTest, WrongKindsAreFaultsThatLeaveTheFieldAlone) {
    Walker& walker = Create("w").AddComponent<Walker>();
    const auto* info = registry.Find<Walker>();
    EXPECT_EQ(info->FindField("mood")->load(walker, "Sleepy", load), "expected one of: Calm, Angry");
    EXPECT_EQ(info->FindField("health")->load(walker, "ten", load), "expected an integer");
    EXPECT_EQ(info->FindField("goal")->load(walker, Json::array({1, 2}), load), "expected an array of 3 numbers");
    // The prefix is the index of the element that failed: the 1 at [0] is a number, the "x" at [1]
    // is not.
    EXPECT_EQ(info->FindField("pace")->load(walker, Json::array({1, "x"}), load), "[1]: expected a number");
    EXPECT_EQ(walker.health, 10);
    EXPECT_EQ(walker.mood, Mood::Calm);
}

TEST_F(TypeRegistryTest, MethodsAreCalledByNameWithJsonArguments) {
    Walker& walker = Create("w").AddComponent<Walker>();
    const auto* info = registry.Find<Walker>();
    // Arguments come as an array with one element per parameter; health goes from 10 to 7.
    EXPECT_FALSE(info->FindMethod("Hurt")->call(&walker, Json::array({3}), load));
    EXPECT_EQ(walker.health, 7);
    EXPECT_EQ(info->FindMethod("Hurt")->call(&walker, Json::array(), load), "expected 1 argument(s)");
    // Calling by name passes no arguments, so it works for Stop() and returns false for Hurt().
    EXPECT_TRUE(registry.CallByName(walker, "Stop"));
    EXPECT_TRUE(walker.stopped);
    EXPECT_FALSE(registry.CallByName(walker, "Hurt"));  // needs an argument
}

TEST_F(TypeRegistryTest, StaticsAreReadAndWrittenByName) {
    const auto& statics = registry.Find<Creature>()->statics;
    // Stops here on a wrong count, as the index below would be out of range.
    ASSERT_EQ(statics.size(), 1u);
    // A static needs no object to load into. The value 12 stays in the class after this test.
    EXPECT_FALSE(statics[0].load(12, load));
    EXPECT_EQ(Creature::population, 12);
    EXPECT_EQ(statics[0].save(save), 12);
}

TEST(Codec, ColoursAndLayerMasks) {
    engine::LoadContext load;
    engine::Color colour;
    EXPECT_FALSE(engine::Codec<engine::Color>::Load("#FF000080", colour, load));
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    // The last hex pair is alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(colour.a, 0.5f, 0.01f);
    EXPECT_FALSE(engine::Codec<engine::Color>::Load(Json::array({0, 1, 0}), colour, load));
    // Three numbers leave out alpha, which becomes 1 and does not keep the 0.5 loaded before.
    EXPECT_EQ(colour, (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(engine::Codec<engine::Color>::Load("red", colour, load));

    engine::Layers::SetName(8, "Zombie");
    engine::LayerMask mask;
    EXPECT_FALSE(engine::Codec<engine::LayerMask>::Load(Json::array({"Default", "Zombie"}), mask, load));
    // Each name sets the bit of its layer index: 1 for layer 0 plus 256 for layer 8.
    EXPECT_EQ(mask.value, (1u << 0) | (1u << 8));
    EXPECT_EQ(engine::Codec<engine::LayerMask>::Load(Json::array({"Nowhere"}), mask, load), "unknown layer \"Nowhere\"");
    // Layer names are shared by the whole process, so a name left behind would show in other
    // tests.
    engine::Layers::ResetNames();
}

}  // namespace
