/*
 * Checks that an event placed at a time in a clip calls its named method on the behaviours of the
 * animated object, once for each pass over that time. StepClip and OneStateController build the
 * documents, Actor turns them into a running animator, and the receivers count their calls while
 * the engine steps. Clips and receiver types are put in place before Actor is called.
 */
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/anim/AnimatorFixture.h"

namespace {

using engine::Json;

class Stepper : public engine::Behaviour {
public:
    int steps = 0;
    void Step() { ++steps; }
    // The event finds the method by this string, so it has to match the "method" value in
    // StepClip.
    static void Reflect(engine::Type<Stepper>& type) { type.Method("Step", &Stepper::Step); }
};

// A second receiver type: an event goes to every behaviour that has the method.
class Footfall : public engine::Behaviour {
public:
    int steps = 0;
    void Step() { ++steps; }
    static void Reflect(engine::Type<Footfall>& type) { type.Method("Step", &Footfall::Step); }
};

// Clip time is frames / 60 * speed. With speed 3 and 50 frames that is 2.5 s, which meets an event
// at 0.5 on 0.5, 1.5 and 2.5: three calls.
struct EventCase {
    bool loop;
    float eventTime;
    float speed;
    int frames;  // of 1/60 s
    int expectedCalls;
    friend void PrintTo(const EventCase& c, std::ostream* out) {
        *out << (c.loop ? "loop" : "once") << ", event at " << c.eventTime << ", speed " << c.speed << ", "
             << c.frames << " frames";
    }
};

// The clip is one second long, so seconds of clip time and passes are the same number.
Json StepClip(const EventCase& c) {
    return {{"length", 1.0}, {"loop", c.loop}, {"events", {{{"time", c.eventTime}, {"method", "Step"}}}}};
}

// The extras are merged over the state's own keys and must be an object, which is why the default
// is an empty object and not null.
Json OneStateController(const Json& stateExtras = Json::object()) {
    Json state = {{"name", "Walk"}, {"clip", "walk"}};
    state.update(stateExtras);
    return {{"layers", {{{"name", "Base"}, {"states", {state}}}}}};
}

class EventPasses : public anim_testing::AnimatorTest, public ::testing::WithParamInterface<EventCase> {
protected:
    // GetParam is static and its value is set before the fixture is built, so it can already be
    // used for the base class here.
    EventPasses() : AnimatorTest({{"walk", StepClip(GetParam())}}) {
        HORDE_TYPE(Stepper);
        HORDE_TYPE(Footfall);
    }
};

TEST_P(EventPasses, FireOncePerPassOfTheClip) {
    const EventCase c = GetParam();
    engine::Animator& animator = Actor(OneStateController());
    auto& stepper = animator.GetGameObject().AddComponent<Stepper>();
    auto& footfall = animator.GetGameObject().AddComponent<Footfall>();
    animator.speed = c.speed;
    engine.Step(c.frames);
    EXPECT_EQ(stepper.steps, c.expectedCalls);
    EXPECT_EQ(footfall.steps, c.expectedCalls);
}

// Rows sit on either side of the event and of the wrap: 122 frames are 2.03 s, just past 0.95 and
// 1.95. At speed 90 one frame covers 1.5 s, so some frames must call twice, giving 15 calls in 15
// s. A clip that does not loop has one pass, however long it is held.
INSTANTIATE_TEST_SUITE_P(Table, EventPasses,
                         ::testing::Values(EventCase{true, 0.5f, 1.0f, 20, 0},     // not reached yet
                                           EventCase{true, 0.5f, 1.0f, 40, 1},
                                           EventCase{true, 0.5f, 1.0f, 160, 3},    // 2.67 s: passes 0, 1, 2
                                           EventCase{true, 0.0f, 1.0f, 1, 1},      // the clip's first instant
                                           EventCase{true, 0.0f, 1.0f, 70, 2},     // again at the wrap
                                           EventCase{true, 0.95f, 1.0f, 122, 2},   // just before each wrap
                                           EventCase{true, 0.5f, 3.0f, 50, 3},     // 2.5 s of clip time
                                           EventCase{true, 0.5f, 90.0f, 10, 15},   // 1.5 passes in each frame
                                           EventCase{false, 1.0f, 1.0f, 200, 1},   // a held clip's end, once
                                           EventCase{false, 0.5f, 3.0f, 200, 1}));

using EventTest = anim_testing::AnimatorTest;

TEST_F(EventTest, StateEventsJoinTheClipsOwn) {
    // StepClip reads only the first two values; the other three are fillers.
    clips["walk"] = StepClip({true, 0.25f, 1, 0, 0});
    HORDE_TYPE(Stepper);
    engine::Animator& animator = Actor(OneStateController({{"events", {{{"time", 0.75}, {"method", "Step"}}}}}));
    auto& stepper = animator.GetGameObject().AddComponent<Stepper>();
    // Stops short of the wrap at 1 s, so the clip's event at 0.25 and the state's at 0.75 have
    // each come up once.
    engine.RunFor(0.9);
    EXPECT_EQ(stepper.steps, 2);
}

TEST_F(EventTest, AnEventNoBehaviourHasWarnsOnceAndDoesNothingElse) {
    clips["walk"] = {{"length", 0.5}, {"loop", true}, {"events", {{{"time", 0.1}, {"method", "Nobody"}}}}};
    engine::Animator& animator = Actor(OneStateController());
    engine.RunFor(2.0);  // four passes
    int warnings = 0;
    for (const std::string& line : engine::Log::Lines()) {
        // Looks for "error" at the start of the line only, so the word may occur inside a warning.
        EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
        if (line.find("Nobody") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(animator.IsInState("Walk"));
}

}  // namespace
