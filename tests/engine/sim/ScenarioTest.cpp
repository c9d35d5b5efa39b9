/*
 * Runs JSON step scripts through the scenario's parser and runner and checks what they do to a
 * small scene, to the pointer and to the state dumps handed back. The fixture builds a truck, a
 * gun under it and an empty crowd object; its Run helper parses and runs a script and turns a
 * fault from either stage into one string, empty on success. Pointer requests and dumps collect in
 * two fixture members that the tests read once the run is over. The table at the end feeds in one
 * faulty step at a time and compares the whole fault line.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonSceneLoader.h"
#include "engine/assets/ProjectFiles.h"
#include "engine/core/Time.h"
#include "engine/sim/Scenario.h"
#include "engine/sim/ScriptedPointer.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace probe {
namespace {

using engine::Json;

// Records what the script asks of the pointer, frame by frame.
class RecordingPointer : public engine::ScriptedPointer {
public:
    // The frame number is read at the moment of the call, so an entry such as "0: down 100,200"
    // tells both what was asked and before which frame.
    void SetPointer(bool held, glm::vec2 position) override {
        calls.push_back(Frame() + (held ? "down " : "up ") + Text(position));
    }
    void AddMotion(glm::vec2 pixels) override { calls.push_back(Frame() + "move " + Text(pixels)); }
    void PressKey(std::string name) override { calls.push_back(Frame() + "key " + name); }

    // The three overrides share this one list, so the order of a key press and a motion within the
    // same frame can be checked too.
    std::vector<std::string> calls;

private:
    static std::string Frame() { return std::to_string(engine::Time::frameCount) + ": "; }
    // The casts drop the fraction, so 9.9 would be written as 9. The drag under test is chosen to
    // divide evenly, which keeps its entries exact.
    static std::string Text(glm::vec2 v) { return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)); }
};

class ScenarioTest : public AssetsTest {
protected:
    // The truck has to exist before the gun, whose parent is looked up by path. The crowd is left
    // without a Probe on purpose: one of the faulty steps expects "'Crowd' has no Probe".
    ScenarioTest() {
        Create("Truck").AddComponent<Probe>();
        Create("Gun", &At(engine.ActiveScene(), "/Truck").GetTransform()).AddComponent<SubProbe>();
        Create("Crowd");
    }

    // Runs the steps; the fault line, or empty.
    std::string Run(const Json& steps, double seconds = -1, bool dump = true) {
        // A parse fault is returned before anything runs, and a run fault comes back in the same
        // form, so a test need not know which stage refuses a step.
        engine::Scenario scenario;
        if (auto fault = engine::Scenario::Parse({{"steps", steps}}, "script.json", scenario)) return *fault;
        engine::Scenario::RunOptions options;
        // With the default of -1 the steps decide the length: a last step at frame 6 gives a
        // closing dump at frame 7.
        options.seconds = seconds;
        options.pointer = &pointer;
        // Leaving the function unset is how a run is not asked for dumps. When it is set, the
        // empty fault it returns says that the dump was taken and the run may go on.
        if (dump) options.dump = [this](const Json& made) -> engine::Fault {
            dumps.push_back(made);
            return {};
        };
        auto fault = scenario.Run(engine, *assets, options);
        return fault.value_or("");
    }

    // Looked up by path at each call, so no reference is kept across a run, which may change the
    // scene.
    Probe& Truck() { return *At(engine.ActiveScene(), "/Truck").GetComponent<Probe>(); }

    // The run options hold this by address, so it has to live as long as the run does; as a
    // fixture member it also keeps its calls for the checks afterwards.
    RecordingPointer pointer;
    // Starts as an empty array, because a default Json is null and would not equal Json::array()
    // when no dump arrives.
    Json dumps = Json::array();
};

// Steps timed in seconds and in frames are mixed here: at 60 frames a second, 0.05 s falls at
// frame 3 and 0.1 s at frame 6. The null target goes with a static method, and the "name:Gun"
// argument is resolved to the object that Aim stores.
TEST_F(ScenarioTest, StepsSetCallSpawnAndDumpByName) {
    ASSERT_EQ(Run(Json::parse(R"([
        {"at": 0, "do": "set", "target": "/Truck", "component": "Probe", "field": "label", "value": "set"},
        {"frame": 1, "do": "call", "target": "/Truck", "component": "Probe", "method": "Aim",
         "args": [[1, 2, 3], "Flee", "name:Gun"]},
        {"frame": 1, "do": "call", "target": "type:Probe", "component": "Probe", "method": "Add", "args": [2]},
        {"frame": 1, "do": "call", "target": null, "component": "Probe", "method": "SetTotal", "args": [4]},
        {"at": 0.05, "do": "setStatic", "name": "Probe.total", "value": 6},
        {"at": 0.05, "do": "spawn", "template": "Walker", "position": [0, 0, 9], "parent": "/Crowd", "name": "W"},
        {"at": 0.05, "do": "timeScale", "value": 0.5},
        {"at": 0.1, "do": "dump", "name": "later"}
    ])")), "");
    EXPECT_EQ(Truck().label, "set");
    EXPECT_EQ(Truck().offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(Truck().mode, Mode::Flee);
    EXPECT_EQ(Truck().target.Get(), &At(engine.ActiveScene(), "/Truck/Gun"));
    // type: acts on every match, derived types included.
    EXPECT_EQ(Truck().count, 2);
    EXPECT_EQ(At(engine.ActiveScene(), "/Truck/Gun").GetComponent<SubProbe>()->count, 2);
    // SetTotal made it 4 at frame 1 and setStatic made it 6 at frame 3, so 6 also shows that the
    // later step ran later.
    EXPECT_EQ(Probe::total, 6);
    EXPECT_EQ(At(engine.ActiveScene(), "/Crowd/W").GetTransform().GetPosition(), glm::vec3(0, 0, 9));
    EXPECT_EQ(engine::Time::timeScale, 0.5f);

    // A step at 0.1 s runs before frame 6 (0-based); the run ends one frame after the last step.
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["name"], "later");
    // Time runs at half speed from frame 3, yet the step at 0.1 s still comes at frame 6: step
    // times follow the unscaled clock.
    EXPECT_EQ(dumps[0]["frame"], 6);
    EXPECT_EQ(dumps[0]["statics"]["Probe.total"], 6);
    // No step asks for this one; the run makes it itself when it ends.
    EXPECT_EQ(dumps[1]["name"], "end");
    EXPECT_EQ(dumps[1]["frame"], 7);
}

TEST_F(ScenarioTest, ARunNotAskedForDumpsBuildsNoneButStillRunsEveryStep) {
    ASSERT_EQ(Run(Json::parse(R"([
        {"frame": 1, "do": "dump", "name": "unwanted"},
        {"frame": 2, "do": "call", "target": "/Truck", "component": "Probe", "method": "Add", "args": [3]}
    ])"), -1, false), "");
    // This call comes a frame after the dump step, so 3 shows that the run passed over the dump
    // and went on.
    EXPECT_EQ(Truck().count, 3);
    EXPECT_EQ(dumps, Json::array());
}

// Dumps leave the run one by one as they are made, so that a run holds one at a time however many
// it makes; one that cannot be taken (a full disk) ends the run at its step.
TEST_F(ScenarioTest, EachDumpIsHandedOnWhenMadeAndOneNotTakenEndsTheRun) {
    // Parsed and run directly, because the fixture's Run takes every dump it is handed and this
    // test has to refuse one.
    engine::Scenario scenario;
    ASSERT_FALSE(engine::Scenario::Parse({{"steps", Json::parse(R"([
        {"frame": 1, "do": "dump", "name": "a"},
        {"frame": 3, "do": "dump", "name": "b"},
        {"frame": 5, "do": "call", "target": "/Truck", "component": "Probe", "method": "Add", "args": [3]}
    ])")}}, "script.json", scenario));
    std::vector<std::string> arrivals;
    engine::Scenario::RunOptions options;
    options.dump = [&arrivals](const Json& dump) -> engine::Fault {
        // Reading the frame counter inside the callback shows when the dump was handed over; dumps
        // kept back until the end would all carry the same frame.
        arrivals.push_back(dump["name"].get<std::string>() + " before frame " + std::to_string(engine::Time::frameCount));
        if (dump["name"] == "b") return "dumps.json: cannot be written";
        return {};
    };
    // The callback supplies just the last part. The run puts the script's name and the step's path
    // in front, counting steps from 0, so "b" is /steps/1.
    EXPECT_EQ(scenario.Run(engine, *assets, options).value_or(""), "script.json: /steps/1: dumps.json: cannot be written");
    // There is no "end" entry: a run stopped by a fault makes no closing dump.
    EXPECT_EQ(arrivals, (std::vector<std::string>{"a before frame 1", "b before frame 3"}));
    // The call at frame 5 comes after the refused dump, so it must not have happened.
    EXPECT_EQ(Truck().count, 0);
}

TEST_F(ScenarioTest, ADragIsSpreadOverItsFramesAndAKeyIsPressedInItsOwn) {
    ASSERT_EQ(Run(Json::parse(R"([
        {"frame": 0, "do": "pointer", "held": true, "x": 100, "y": 200},
        {"frame": 1, "do": "drag", "dx": 30, "dy": -60, "frames": 3},
        {"frame": 2, "do": "key", "name": "Escape"},
        {"frame": 5, "do": "pointer", "held": false, "x": 130, "y": 140}
    ])")), "");
    // The drag of 30,-60 over 3 frames gives 10,-20 in frames 1, 2 and 3. In frame 2 the key comes
    // before that frame's share of the drag.
    EXPECT_EQ(pointer.calls, (std::vector<std::string>{"0: down 100,200", "1: move 10,-20", "2: key Escape",
                                                       "2: move 10,-20", "3: move 10,-20", "5: up 130,140"}));
}

TEST_F(ScenarioTest, SecondsGiveTheLengthOfTheRun) {
    // With no steps the length comes from the seconds alone: 0.5 s at 60 frames a second is 30
    // frames, and the one dump is the closing one.
    ASSERT_EQ(Run(Json::array(), 0.5), "");
    EXPECT_EQ(engine::Time::frameCount, 30);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["name"], "end");
}

TEST_F(ScenarioTest, ALoadStepReplacesTheSceneAtTheEndOfItsFrame) {
    std::vector<engine::SceneEntry> buildList;
    // The build list and the loader must both be in place before the run, since the load step
    // finds its scene by name through them.
    ASSERT_FALSE(engine::ProjectFiles::ReadBuildList(*assets, buildList));
    engine.Scenes().SetBuildList(buildList);
    engine.Scenes().SetLoader(std::make_shared<engine::JsonSceneLoader>(assets));
    ASSERT_EQ(Run(Json::parse(R"([{"frame": 0, "do": "load", "scene": "Empty"}, {"frame": 1, "do": "dump", "name": "d"}])")), "");
    // The load was asked for at frame 0, and the dump before frame 1 already sees the new scene.
    EXPECT_EQ(dumps[0]["scene"], (Json{{"index", 1}, {"name", "Empty"}}));
    // The truck, the gun and the crowd made by the fixture are gone: the new scene replaces the
    // old one and is not added to it.
    EXPECT_EQ(dumps[0]["objects"], Json::array());
}

// One faulty step as JSON text, and the complete fault line it must give.
struct BadStep {
    std::string step;
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadStep; a failing case is then shown by its step.
void PrintTo(const BadStep& c, std::ostream* os) { *os << c.step; }

class BadStepTest : public ScenarioTest, public testing::WithParamInterface<BadStep> {};

// A good dump step goes first, so the faulty one has index 1 and the expected "/steps/1" shows
// that the index is really counted.
TEST_P(BadStepTest, IsOneLineNamingTheFileAndTheStep) {
    const Json steps = Json::array({Json{{"frame", 0}, {"do", "dump"}, {"name", "first"}}, Json::parse(GetParam().step)});
    EXPECT_EQ(Run(steps), GetParam().error);
}

// Some cases are wrong in themselves, such as a missing key; others fail against the scene or the
// project's files, such as '/Nobody' or the Ghost template. The drag of 4294967297 frames is 2^32
// + 1, which would turn into a valid 1 if cut to 32 bits. HORDE_SOURCE_DIR must be a string
// literal, as it is joined to its neighbours at compile time.
INSTANTIATE_TEST_SUITE_P(
    EveryFault, BadStepTest,
    testing::Values(
        BadStep{R"({"at": 0, "do": "fly"})",
                "script.json: /steps/1: unknown kind of step 'fly'; expected pointer, drag, key, call, set, setStatic, "
                "spawn, load, timeScale or dump"},
        BadStep{R"({"at": 0, "do": "key", "name": ""})",
                "script.json: /steps/1: name: expected a key name, such as \"Escape\" or \"F3\""},
        BadStep{R"({"at": 0, "do": "key"})", "script.json: /steps/1: a key step needs \"name\""},
        BadStep{R"({"do": "dump", "name": "x"})", "script.json: /steps/1: expected one of \"at\" (seconds) or \"frame\""},
        BadStep{R"({"at": 0, "frame": 0, "do": "dump", "name": "x"})",
                "script.json: /steps/1: expected one of \"at\" (seconds) or \"frame\""},
        BadStep{R"({"at": -1, "do": "dump", "name": "x"})", "script.json: /steps/1: at: expected seconds from 0 to 86400"},
        BadStep{R"({"at": 1e308, "do": "dump", "name": "x"})", "script.json: /steps/1: at: expected seconds from 0 to 86400"},
        BadStep{R"({"frame": 99999999999, "do": "dump", "name": "x"})",
                "script.json: /steps/1: frame: expected a frame number from 0 to 86400000"},
        BadStep{R"({"at": 0, "do": "drag", "dx": 1, "dy": 1, "frames": 4294967297})",
                "script.json: /steps/1: frames: expected a whole number of at least 1"},
        BadStep{R"({"at": 0, "do": "dump"})", "script.json: /steps/1: a dump step needs \"name\""},
        BadStep{R"({"at": 0, "do": "dump", "name": "x", "colour": 1})", "script.json: /steps/1: a dump step has no key 'colour'"},
        BadStep{R"({"at": 0, "do": "pointer", "held": 1, "x": 0, "y": 0})", "script.json: /steps/1: held: expected true or false"},
        BadStep{R"({"at": 0, "do": "drag", "dx": 1, "dy": 1, "frames": 0})",
                "script.json: /steps/1: frames: expected a whole number of at least 1"},
        BadStep{R"({"at": 0, "do": "set", "target": "Truck", "component": "Probe", "field": "count", "value": 1})",
                "script.json: /steps/1: target: selector 'Truck': expected /A/B, name:X or type:T, optionally followed by #k"},
        BadStep{R"({"at": 0, "do": "set", "target": "/Truck", "component": "Nope", "field": "count", "value": 1})",
                "script.json: /steps/1: component: unknown component type 'Nope'"},
        BadStep{R"({"at": 0, "do": "set", "target": "/Nobody", "component": "Probe", "field": "count", "value": 1})",
                "script.json: /steps/1: '/Nobody' matches no object"},
        BadStep{R"({"at": 0, "do": "set", "target": "/Crowd", "component": "Probe", "field": "count", "value": 1})",
                "script.json: /steps/1: 'Crowd' has no Probe"},
        BadStep{R"({"at": 0, "do": "set", "target": "/Truck", "component": "Probe", "field": "nope", "value": 1})",
                "script.json: /steps/1: Probe has no field 'nope'"},
        BadStep{R"({"at": 0, "do": "set", "target": "/Truck", "component": "Probe", "field": "count", "value": "x"})",
                "script.json: /steps/1: Probe.count: expected an integer"},
        BadStep{R"({"at": 0, "do": "call", "target": "/Truck", "component": "Probe", "method": "Fly"})",
                "script.json: /steps/1: Probe has no method 'Fly'"},
        BadStep{R"({"at": 0, "do": "call", "target": null, "component": "Probe", "method": "Add", "args": [1]})",
                "script.json: /steps/1: Probe.Add is not static: it needs a target"},
        BadStep{R"({"at": 0, "do": "call", "target": "/Truck", "component": "Probe", "method": "Add", "args": []})",
                "script.json: /steps/1: Probe.Add: expected 1 argument(s)"},
        BadStep{R"({"at": 0, "do": "call", "target": "/Truck", "component": "Probe", "method": "Aim", "args": [[0, 0, 0], "Idle", "/Nobody"]})",
                "script.json: /steps/1: Probe.Aim: '/Nobody' matches no object"},
        BadStep{R"({"at": 0, "do": "setStatic", "name": "Probe.nope", "value": 1})",
                "script.json: /steps/1: Probe has no static field 'nope'"},
        BadStep{R"({"at": 0, "do": "spawn", "template": "Ghost", "position": [0, 0, 0]})",
                "script.json: /steps/1: no such asset file: " HORDE_SOURCE_DIR "/tests/data/assets/templates/Ghost.json"},
        BadStep{R"({"at": 0, "do": "load", "scene": 7})", "script.json: /steps/1: scene 7 is not in the build list"}));

}  // namespace
}  // namespace probe
