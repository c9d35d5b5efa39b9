/*
 * Drives the controller parser with one sound document and many copies of it, each broken in one
 * place. With makes the copies and Clips answers the parser's requests for clips by name. A broken
 * document must give a null controller and leave one exact message in the LoadSite, a JSON pointer
 * followed by the fault; the sound one is then read for its node list and sorted transitions. The
 * document names the callback "Pin", so that has to be registered before a parse.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipParser.h"
#include "engine/anim/ControllerParser.h"
#include "engine/anim/StateCallbackRegistry.h"

namespace {

using engine::Json;

// Clips "a" and "b" exist, each animating its own node; anything else is missing.
engine::Fault Clips(const std::string& name, std::shared_ptr<const engine::AnimationClip>& out) {
    // The parser puts its own prefix before this text: asking for clip "c" ends up as "clip 'c':
    // no such clip" at the state's clip key. The out pointer is left as it was.
    if (name != "a" && name != "b") return "no such clip";
    engine::LoadSite site = engine::LoadSite::InMemory();
    // "a" moves Hips and "b" moves Hips/Head, so a controller using both has two nodes and an
    // index into its node list tells the clips apart.
    out = engine::ParseClip({{"length", 1}, {"tracks", {{{"path", name == "a" ? "Hips" : "Hips/Head"},
                                                         {"scale", {{"keys", {{{"time", 0}, {"value", {1, 1, 1}}}}}}}}}}},
                            site);
    return {};
}

// A valid controller with one change made at a JSON pointer.
Json With(const std::string& pointer, const Json& value) {
    // The pointers in the tests count on this order: parameters 0 to 2 are Run, Die and Pace,
    // states 0 and 1 are Idle and Run, and transition 0 has a single condition on Run.
    Json data = Json::parse(R"({
      "parameters": [{"name": "Run", "type": "bool"}, {"name": "Die", "type": "trigger"},
                     {"name": "Pace", "type": "float", "default": 1}],
      "layers": [{"name": "Base", "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "a"}, {"name": "Run", "clip": "b", "callbacks": ["Pin"]}],
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run"}]}]}]})");
    // A null value means removal, and the argument is then a bare key such as "layers", because
    // find looks up a key and does not follow a path. Any other value is written through a real
    // pointer, which also creates what is not there yet, such as a state's "speed".
    if (value.is_null()) data.erase(data.find(pointer));  // a top-level key only
    else data[Json::json_pointer(pointer)] = value;
    return data;
}

// The expected error is the whole text, pointer included. PrintTo keeps a failing case's output
// down to its name.
struct BadController {
    const char* name;
    Json data;
    const char* expectedError;
    friend void PrintTo(const BadController& c, std::ostream* out) { *out << c.name; }
};

class ControllerFaults : public ::testing::TestWithParam<BadController> {
protected:
    // Runs before each case, since an unregistered callback is itself a fault and would spoil the
    // otherwise valid document.
    ControllerFaults() { engine::StateCallbackRegistry::Instance().Register<engine::StateCallback>("Pin"); }
};

TEST_P(ControllerFaults, NameThePlaceAndTheFault) {
    engine::LoadSite site = engine::LoadSite::InMemory();
    EXPECT_EQ(engine::ParseController(GetParam().data, Clips, site), nullptr);
    EXPECT_EQ(site.Error(), GetParam().expectedError);
}

// Neither conditions nor an exit time: put in place of the whole transition, it leaves nothing for
// the transition to wait for.
const Json kTransition = {{"from", "Idle"}, {"to", "Run"}};

// The error points at the changed value, except for the missing threshold, which is reported at
// the key that should be there. The first fault found is the one reported: in TwoStatesOneName the
// rename also leaves the transition to Run without a target, yet the duplicate name is what the
// error tells.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerFaults,
    ::testing::Values(
        BadController{"NoLayers", With("layers", nullptr), "/layers: expected a non-empty array of layers"},
        BadController{"UnknownParameterType", With("/parameters/0/type", "int"),
                      "/parameters/0/type: expected \"bool\", \"trigger\" or \"float\""},
        BadController{"TwoParametersOneName", With("/parameters/1/name", "Run"),
                      "/parameters/1/name: another parameter has this name"},
        BadController{"BoolWithANumberDefault", With("/parameters/0/default", 1), "/parameters/0/default: expected true or false"},
        BadController{"MissingClip", With("/layers/0/states/1/clip", "c"),
                      "/layers/0/states/1/clip: clip 'c': no such clip"},
        BadController{"TwoStatesOneName", With("/layers/0/states/1/name", "Idle"),
                      "/layers/0/states/1/name: another state of this layer has this name"},
        BadController{"UnknownDefaultState", With("/layers/0/defaultState", "Walk"),
                      "/layers/0/defaultState: no state 'Walk' in this layer"},
        BadController{"NegativeStateSpeed", With("/layers/0/states/0/speed", -1), "/layers/0/states/0/speed: must not be negative"},
        BadController{"UnregisteredCallback", With("/layers/0/states/1/callbacks/0", "Nobody"),
                      "/layers/0/states/1/callbacks/0: no state callback type 'Nobody' is registered"},
        BadController{"TransitionToNowhere", With("/layers/0/transitions/0/to", "Fly"),
                      "/layers/0/transitions/0/to: no state 'Fly' in this layer"},
        BadController{"ConditionOnUnknownParameter", With("/layers/0/transitions/0/conditions/0/parameter", "Walk"),
                      "/layers/0/transitions/0/conditions/0/parameter: no parameter 'Walk'"},
        BadController{"BoolComparedAsFloat", With("/layers/0/transitions/0/conditions/0/mode", "greater"),
                      "/layers/0/transitions/0/conditions/0/mode: expected \"true\" or \"false\" for a bool"},
        BadController{"TriggerTestedTrue", With("/layers/0/transitions/0/conditions/0", {{"parameter", "Die"}, {"mode", "true"}}),
                      "/layers/0/transitions/0/conditions/0/mode: a trigger condition's mode is \"set\""},
        BadController{"FloatWithoutThreshold", With("/layers/0/transitions/0/conditions/0", {{"parameter", "Pace"}, {"mode", "less"}}),
                      "/layers/0/transitions/0/conditions/0/threshold: missing number"},
        BadController{"TransitionThatAlwaysFires", With("/layers/0/transitions/0", kTransition),
                      "/layers/0/transitions/0: a transition needs conditions or an exit time"},
        BadController{"NegativeFade", With("/layers/0/transitions/0/duration", -0.1),
                      "/layers/0/transitions/0/duration: must not be negative"},
        BadController{"MisspeltTransitionKey", With("/layers/0/transitions/0/exittime", 1),
                      "/layers/0/transitions/0/exittime: unknown key 'exittime'; expected from, to, conditions, exitTime, duration or canTransitionToSelf"}));

TEST(ControllerParser, GathersTheAnimatedNodesAndSortsTransitions) {
    // This test has no fixture to register the callback, and must pass when run by itself.
    engine::StateCallbackRegistry::Instance().Register<engine::StateCallback>("Pin");
    // Index 1 is one past the end of the transitions, so the write appends a second one. Its
    // condition gives no mode on purpose.
    Json data = With("/layers/0/transitions/1", {{"from", "any"}, {"to", "Idle"}, {"conditions", {{{"parameter", "Die"}}}}});
    engine::LoadSite site = engine::LoadSite::InMemory();
    auto controller = engine::ParseController(data, Clips, site);
    ASSERT_TRUE(controller) << site.Error();
    EXPECT_EQ(controller->nodePaths, (std::vector<std::string>{"Hips", "Hips/Head"}));
    const engine::AnimatorLayer& layer = controller->layers[0];
    // Track nodes are indices into the controller's nodePaths: state 1 plays clip "b", whose one
    // track is Hips/Head, at index 1.
    EXPECT_EQ(layer.states[1].trackNodes, std::vector<int>{1});
    // The transition from "any" is kept in a list of its own, so only Idle to Run is left here.
    EXPECT_EQ(layer.transitions.size(), 1u);
    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    // With the mode left out, a condition on a trigger becomes Set.
    EXPECT_EQ(layer.anyStateTransitions[0].conditions[0].mode, engine::ConditionMode::Set);
    EXPECT_FLOAT_EQ(controller->parameters[2].defaultValue, 1.0f);
}

}  // namespace
