/*
 * Feeds hand-made SDL events to SdlInput and checks the InputFrame that Sample() makes of them.
 * Mouse and touch are merged into one primary pointer, given in drawable pixels counted from the
 * bottom left, while SDL counts from the top left. Events gather between samples; a sample hands
 * over the edges and motion and starts afresh, but the held state and position carry on. The order
 * of events and samples is therefore what most of these tests are about.
 */
#include <gtest/gtest.h>

#include <SDL_events.h>
#include <SDL_touch.h>

#include "engine/core/Screen.h"
#include "engine/input/SdlInput.h"

namespace {

// Coordinates are in window units from the top left. `which` tells a real mouse, 0 here, from the
// mouse events SDL makes out of touches, which carry SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The relative motion is given apart from the position and nothing checks that they agree, so a
// test has to pass a pair that fits.
SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

// SDL gives touch positions and motion as fractions of the window, not pixels: x = 0.5 is 500 in a
// window 1000 wide.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.dx = dx;
    event.tfinger.dy = dy;
    return event;
}

class SdlInputTest : public ::testing::Test {
protected:
    // Window and drawable start out equal, so one window unit is one pixel and the expected values
    // need only the vertical flip, 2000 - y.
    SdlInputTest() {
        input.SetWindowSize(1000, 2000);
        SetDrawable(1000, 2000);
    }
    // Screen's size is static and shared with the tests that run after this one, so it is put
    // back.
    ~SdlInputTest() override { SetDrawable(previous.x, previous.y); }

    static void SetDrawable(int width, int height) {
        engine::Screen::width = width;
        engine::Screen::height = height;
    }

    // Members are initialised before the constructor's body runs, so this holds the size from
    // before SetDrawable changes it.
    const glm::ivec2 previous{engine::Screen::width, engine::Screen::height};
    engine::SdlInput input;
};

TEST_F(SdlInputTest, LeftMouseIsThePointerCountedFromTheBottomLeft) {
    input.HandleEvent(MouseButton(true, 100, 500));
    input.HandleEvent(MouseButton(true, 100, 500, 0, SDL_BUTTON_RIGHT));
    engine::InputFrame frame = input.Sample();
    EXPECT_TRUE(frame.held);
    EXPECT_TRUE(frame.pressed);
    // The height is flipped: 2000 - 500 = 1500.
    EXPECT_EQ(frame.position, glm::vec2(100, 1500));

    input.HandleEvent(MouseMotion(130, 480, 30, -20));
    input.HandleEvent(MouseButton(false, 130, 480));
    frame = input.Sample();
    EXPECT_FALSE(frame.held);
    EXPECT_FALSE(frame.pressed);
    EXPECT_TRUE(frame.released);
    // Motion is flipped as well: a yrel of -20 is upwards on the window and comes out as +20.
    EXPECT_EQ(frame.motion, glm::vec2(30, 20));
    // The sample before took the motion, so with no new events there is none left.
    EXPECT_EQ(input.Sample().motion, glm::vec2(0, 0));
}

TEST_F(SdlInputTest, TouchWinsWhileAFingerIsDown) {
    input.HandleEvent(MouseButton(true, 10, 10));
    // Takes the mouse's press edge out of the way, so that a press in the next sample could come
    // only from the finger.
    input.Sample();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is not the pointer
    input.HandleEvent(MouseMotion(20, 20, 10, 10));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f, 0.1f, 0.0f));
    engine::InputFrame frame = input.Sample();
    // 0.6 of 1000 is 600, and 2000 - 0.25 * 2000 is 1500. The motion of 100 is the finger's 0.1 of
    // the width; the mouse's 10 made meanwhile is not added.
    EXPECT_EQ(frame.position, glm::vec2(600, 1500));
    EXPECT_EQ(frame.motion, glm::vec2(100, 0));
    EXPECT_FALSE(frame.pressed);  // the primary pointer was already down with the mouse

    input.HandleEvent(Finger(SDL_FINGERUP, 7, 0.6f, 0.25f));
    frame = input.Sample();
    // The mouse button has been down since the start, so lifting the finger hands the pointer back
    // to the mouse without a release. The position is the mouse's latest, (20, 2000 - 20), which
    // it went on tracking while the finger had the pointer.
    EXPECT_TRUE(frame.held);
    EXPECT_FALSE(frame.released);
    EXPECT_EQ(frame.position, glm::vec2(20, 1980));
}

// The events come in as for a real touch, each finger event with a mouse copy. Were the copies
// counted, the motion would be 100 rather than 0. The finger goes down and up before the first
// sample, so the release is put off to the second.
TEST_F(SdlInputTest, MouseEventsMirroredFromTouchAreIgnored) {
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.HandleEvent(MouseButton(true, 500, 1000, SDL_TOUCH_MOUSEID));
    input.HandleEvent(MouseMotion(600, 1000, 100, 0, SDL_TOUCH_MOUSEID));
    input.HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    input.HandleEvent(MouseButton(false, 500, 1000, SDL_TOUCH_MOUSEID));
    engine::InputFrame frame = input.Sample();
    EXPECT_TRUE(frame.pressed);
    EXPECT_EQ(frame.motion, glm::vec2(0, 0));
    frame = input.Sample();
    EXPECT_TRUE(frame.released);
    EXPECT_FALSE(frame.pressed || frame.held);
}

// A finger's tap lands where the finger was, though the mouse (a phone's never moves) is elsewhere,
// and the pointer stays there until the mouse moves.
TEST_F(SdlInputTest, AFingersReleaseIsWhereTheFingerLeftTheScreen) {
    // Places the mouse in the window's top left corner, which would read as (0, 2000) if the
    // release fell back to the mouse.
    input.HandleEvent(MouseMotion(0, 0, 0, 0));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f));
    EXPECT_EQ(input.Sample().position, glm::vec2(500, 1500));
    input.HandleEvent(Finger(SDL_FINGERUP, 3, 0.5f, 0.25f));
    engine::InputFrame frame = input.Sample();
    EXPECT_TRUE(frame.released);
    EXPECT_EQ(frame.position, glm::vec2(500, 1500));
    EXPECT_EQ(input.Sample().position, glm::vec2(500, 1500));
    input.HandleEvent(MouseMotion(100, 500, 100, 500));
    EXPECT_EQ(input.Sample().position, glm::vec2(100, 1500));
}

struct TapCase {
    const char* name;
    std::vector<SDL_Event> events;  // between two samples
    glm::vec2 position;
};

// SdlInputTest is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SdlTap : public SdlInputTest, public ::testing::WithParamInterface<TapCase> {};

// A press and release between two samples, however slow the frames: held (with the drag made
// meanwhile) in the first sample and let go in the next, so that a hold's rules see it.
TEST_P(SdlTap, IsHeldForOneFrameThenReleased) {
    // The whole tap goes in before the first sample, so both of its edges fall between two
    // samples.
    for (const SDL_Event& event : GetParam().events) input.HandleEvent(event);
    engine::InputFrame frame = input.Sample();
    EXPECT_TRUE(frame.pressed && frame.held);
    EXPECT_FALSE(frame.released);
    EXPECT_EQ(frame.position, GetParam().position);
    // Both cases drag by 40 pixels: the mouse from 100 to 140, the finger by 0.04 of a width of
    // 1000.
    EXPECT_EQ(frame.motion, glm::vec2(40, 0));
    frame = input.Sample();
    EXPECT_TRUE(frame.released);
    EXPECT_FALSE(frame.pressed || frame.held);
    // The put-off release still reports the point where the pointer was let go.
    EXPECT_EQ(frame.position, GetParam().position);
}

// The mouse and finger cases describe the same tap in their own units, ending at x = 140 and y =
// 2000 - 500 or 2000 - 0.25 * 2000, so one test body fits both.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlTap,
    ::testing::Values(TapCase{"Mouse",
                              {MouseButton(true, 100, 500), MouseMotion(140, 500, 40, 0), MouseButton(false, 140, 500)},
                              {140, 1500}},
                      TapCase{"Finger",
                              {Finger(SDL_FINGERDOWN, 5, 0.1f, 0.25f), Finger(SDL_FINGERMOTION, 5, 0.14f, 0.25f, 0.04f, 0.0f),
                               Finger(SDL_FINGERUP, 5, 0.14f, 0.25f)},
                              {140, 1500}}),
    [](const auto& test) { return test.param.name; });

// At a few frames a second the mouse's way to the press, the press and the drag share a frame:
// only the drag is motion.
TEST_F(SdlInputTest, TheMouseMovingToThePressIsNoDrag) {
    input.HandleEvent(MouseMotion(300, 500, 200, 0));
    input.HandleEvent(MouseButton(true, 300, 500));
    input.HandleEvent(MouseMotion(330, 500, 30, 0));
    input.HandleEvent(MouseButton(false, 330, 500));
    input.HandleEvent(MouseMotion(400, 500, 70, 0));
    // The 200 before the press and the 70 after the release are dropped, leaving the 30 made while
    // the button was down.
    EXPECT_EQ(input.Sample().motion, glm::vec2(30, 0));
}

// Let go and held again before the frame saw the tap: one hold that goes on.
TEST_F(SdlInputTest, APressAgainBeforeTheTapsFrameIsOneHold) {
    input.HandleEvent(MouseButton(true, 100, 500));
    input.HandleEvent(MouseButton(false, 100, 500));
    input.HandleEvent(MouseButton(true, 100, 500));
    engine::InputFrame frame = input.Sample();
    EXPECT_TRUE(frame.pressed && frame.held);
    // The second press takes back the release that was waiting for this sample; otherwise the hold
    // would end here with the button still down.
    frame = input.Sample();
    EXPECT_TRUE(frame.held);
    EXPECT_FALSE(frame.released || frame.pressed);
}

// The drawable has twice the window's size each way, so mouse values are doubled: x is 110 * 2 =
// 220, y is 4000 - 500 * 2 = 3000 and the motion is 10 * 2 = 20. Finger fractions apply to the
// drawable directly, 0.5 * 2000 = 1000.
TEST_F(SdlInputTest, AHighDensityWindowReportsDrawablePixels) {
    SetDrawable(2000, 4000);
    input.HandleEvent(MouseButton(true, 100, 500));
    input.HandleEvent(MouseMotion(110, 500, 10, 0));
    engine::InputFrame frame = input.Sample();
    EXPECT_EQ(frame.position, glm::vec2(220, 3000));
    EXPECT_EQ(frame.motion, glm::vec2(20, 0));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
    EXPECT_EQ(input.Sample().position, glm::vec2(1000, 3000));
}

TEST_F(SdlInputTest, KeyPressesAreNamedAndRepeatsSkipped) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    input.HandleEvent(key);
    // SDL marks the events of a key kept down with a non-zero repeat. This one must not add a
    // second "F3".
    key.key.repeat = 1;
    input.HandleEvent(key);
    EXPECT_EQ(input.Sample().keysPressed, std::vector<std::string>{"F3"});
}

}  // namespace
