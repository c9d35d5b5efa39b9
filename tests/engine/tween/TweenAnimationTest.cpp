/*
 * Covers the components that play tweens from data: fields are loaded from JSON through the type
 * registry, the engine runs, and the Transform is checked. Playback control goes through methods
 * called by name, so registration is tested along with behaviour. Types have to be registered and
 * a component configured before its first frame, since that is when automatic play begins. Faults
 * from loading are returned as text and tested for their wording.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/PathAnimation.h"
#include "engine/tween/RegisterTweenTypes.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Json;
using glm::vec3;

// Sets a component's fields from JSON through the registry, as scene data does; references
// resolve to objects by name. Returns the first fault with its field's name.
engine::Fault Configure(engine::Component& component, const Json& fields) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of(component);
    engine::LoadContext context;
    // Walks the whole scene, so if several objects share a name the last one visited is used. A
    // name without a match becomes a fault rather than a null reference.
    context.resolve = [](const std::string& path, const engine::LoadContext::Assign& assign) -> engine::Fault {
        engine::GameObject* found = nullptr;
        engine::ActiveScene().ForEachObject([&](engine::GameObject& object) {
            if (object.name == path) found = &object;
        });
        return found ? assign(*found) : engine::Fault("no object '" + path + "'");
    };
    // Stops at the first fault; fields loaded before it keep their new values.
    for (const auto& [name, value] : fields.items()) {
        const engine::FieldInfo* field = type->FindField(name);
        if (!field) return name + ": no such field";
        if (auto fault = field->load(component, value, context)) return name + ": " + *fault;
    }
    return {};
}

void Call(engine::Component& component, const std::string& method) {
    // A fatal assertion needs a function returning void and leaves only this helper, so the
    // calling test carries on after a failure.
    ASSERT_TRUE(engine::TypeRegistry::Instance().CallByName(component, method)) << method;
}

class TweenAnimationTest : public tween_test::TweenTest {
protected:
    // GoogleTest builds a new fixture for each test, so registration is repeated and has to
    // tolerate that.
    TweenAnimationTest() { engine::RegisterTweenTypes(); }

    template <class T>
    T& Configured(const std::string& name, const Json& fields) {
        T& component = Create(name).AddComponent<T>();
        const engine::Fault fault = Configure(component, fields);
        // The message is evaluated only when the check fails, so the fault is dereferenced only
        // when there is one.
        EXPECT_FALSE(fault) << *fault;
        return component;
    }
};

TEST_F(TweenAnimationTest, PlaysFromSceneDataOnItsFirstFrame) {
    auto& caption = Configured<engine::TweenAnimation>("caption", {{"kind", "Scale"},
                                                                   {"endValue", {2, 2, 2}},
                                                                   {"duration", 0.5},
                                                                   {"ease", "Linear"},
                                                                   {"loops", 2},
                                                                   {"loopType", "Yoyo"}});
    // Half of the first loop takes the scale from 1 to 1.5. The further 0.75 s completes two loops
    // of 0.5 s, the second of them back to 1.
    engine.RunFor(0.25);
    EXPECT_NEAR(caption.GetTransform().GetLocalScale().x, 1.5f, 1e-3f);
    engine.RunFor(0.75);
    EXPECT_EQ(caption.GetTransform().GetLocalScale(), vec3(1.0f));
    EXPECT_FALSE(caption.IsPlaying());
}

// No loops asked for in data plays once, as in code: not for ever.
TEST_F(TweenAnimationTest, ZeroLoopsInSceneDataPlaysOnceAndEnds) {
    auto& slide = Configured<engine::TweenAnimation>(
        "panel", {{"kind", "Move"}, {"endValue", {4, 0, 0}}, {"duration", 0.5}, {"ease", "Linear"}, {"loops", 0}});
    engine.RunFor(1.5);
    EXPECT_EQ(slide.GetTransform().GetPosition().x, 4.0f);
    // The position alone would not tell one play from endless restarts that happen to stand at the
    // end, hence the check that it has stopped.
    EXPECT_FALSE(slide.IsPlaying());
}

TEST_F(TweenAnimationTest, DrivesItsTargetRelativelyAfterItsDelay) {
    // Must exist before the component is configured, because the reference is resolved by name
    // while loading.
    engine::Transform& door = Object("door", {0, 1, 0});
    Configured<engine::TweenAnimation>("switch", {{"target", "door"},
                                                  {"kind", "LocalMove"},
                                                  {"endValue", {0, 2, 0}},
                                                  {"duration", 0.5},
                                                  {"delay", 0.5},
                                                  {"relative", true}});
    // Just short of the delay, so the door has not moved. At 1.0 s, delay plus duration, the
    // relative 2 has been added to the starting 1.
    engine.RunFor(0.45);
    EXPECT_EQ(door.GetPosition(), vec3(0, 1, 0));
    engine.RunFor(0.55);
    EXPECT_EQ(door.GetPosition(), vec3(0, 3, 0));
}

TEST_F(TweenAnimationTest, PauseResumeStopAndRestartByName) {
    auto& slide = Configured<engine::TweenAnimation>(
        "panel", {{"kind", "Move"}, {"endValue", {10, 0, 0}}, {"duration", 1.0}, {"ease", "Linear"}, {"autoplay", false}});
    const engine::Transform& panel = slide.GetTransform();
    engine.RunFor(0.5);
    EXPECT_EQ(panel.GetPosition().x, 0.0f);

    Call(slide, "Play");
    engine.RunFor(0.5);
    Call(slide, "Pause");
    engine.RunFor(0.5);
    // Half a second of play reaches 5, and the paused half second adds nothing.
    EXPECT_NEAR(panel.GetPosition().x, 5.0f, 1e-3f);
    Call(slide, "Resume");
    engine.RunFor(0.5);
    EXPECT_EQ(panel.GetPosition().x, 10.0f);

    Call(slide, "Restart");  // after completing: again from the first start
    // A quarter of the way from 0. Had the restart taken the current position as its start, the
    // panel would have stayed at 10.
    engine.RunFor(0.25);
    EXPECT_NEAR(panel.GetPosition().x, 2.5f, 1e-3f);
    Call(slide, "Stop");
    engine.RunFor(1.0);
    // Stopping leaves the panel where it is; it neither finishes the move nor returns to 0.
    EXPECT_NEAR(panel.GetPosition().x, 2.5f, 1e-3f);
}

TEST_F(TweenAnimationTest, DestroyingTheComponentEndsItsTween) {
    auto& spin = Configured<engine::TweenAnimation>(
        "fan", {{"kind", "LocalRotate"}, {"endValue", {0, 360, 0}}, {"rotateMode", "FullTurns"}, {"duration", 1.0}, {"loops", -1}});
    engine.RunFor(0.25);
    // A linear turn would be at exactly 90 after a quarter of a second, so this also needs easing
    // that runs ahead at first.
    EXPECT_GT(spin.GetTransform().GetLocalEulerAngles().y, 90.0f);  // a whole turn, not none
    EXPECT_EQ(tweens.Count(), 1);
    // The tween loops for ever, so only the destruction can bring the count to 0. Two steps leave
    // room for deferred removal.
    engine::Destroy(spin);
    engine.Step();
    engine.Step();
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenAnimationTest, BadSceneDataNamesTheFieldAndTheChoices) {
    auto& animation = Create("box").AddComponent<engine::TweenAnimation>();
    const engine::Fault fault = Configure(animation, {{"ease", "OutBackwards"}});
    ASSERT_TRUE(fault);
    // The field name in front is added by Configure; the list of choices comes from the field's
    // loader.
    EXPECT_NE(fault->find("ease: expected one of: Default, Linear"), std::string::npos) << *fault;
    EXPECT_NE(fault->find("OutBack"), std::string::npos) << *fault;
    // A number is refused where the name of a kind is expected.
    EXPECT_TRUE(Configure(animation, {{"kind", 3}}));
}

TEST_F(TweenAnimationTest, PathAnimationRunsThroughItsWaypointsAndPauses) {
    auto& path = Configured<engine::PathAnimation>("car", {{"waypoints", {{0, 0, 5}, {5, 0, 5}}},
                                                           {"duration", 1.0},
                                                           {"ease", "Linear"},
                                                           {"pathType", "Linear"},
                                                           {"orientToPath", true}});
    const engine::Transform& car = path.GetTransform();
    engine.RunFor(0.25);
    // The path starts at the origin and has two legs of 5, so a quarter of its length is 2.5 along
    // the first.
    EXPECT_NEAR(car.GetPosition().z, 2.5f, 1e-3f);
    Call(path, "Pause");
    engine.RunFor(0.5);
    EXPECT_NEAR(car.GetPosition().z, 2.5f, 1e-3f);
    Call(path, "Resume");
    engine.RunFor(0.75);
    // The rest of the second brings the car to the last waypoint, facing along +x, the direction
    // of the second leg.
    EXPECT_EQ(car.GetPosition(), vec3(5, 0, 5));
    EXPECT_NEAR(glm::dot(car.GetForward(), vec3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(TweenAnimationTest, PathAnimationRejectsMalformedWaypoints) {
    auto& path = Create("car").AddComponent<engine::PathAnimation>();
    // The second point has only two numbers. The index in the message counts from zero.
    const engine::Fault fault = Configure(path, {{"waypoints", {{0, 0, 5}, {5, 0}}}});
    ASSERT_TRUE(fault);
    EXPECT_EQ(*fault, "waypoints: [1]: expected an array of 3 numbers");
}

}  // namespace
