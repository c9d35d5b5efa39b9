/*
 * Feeds raw SDL finger and mouse events to the window's input backend and counts the clicks that
 * reach a button. The fixture puts SdlInput behind InputSystem, adds UiSystem and lays out one
 * button on a canvas. Events go in through HandleEvent, and the clicks are read only after the
 * engine has stepped.
 */
#include <memory>

#include <glm/vec2.hpp>

#include <SDL_events.h>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/support/EngineFixture.h"

namespace {

// SDL gives finger positions as fractions of the window, not pixels. The fixed finger id ties a
// down and an up to the same touch.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 1;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Serves button and motion events alike: SDL_Event is a union, so the position is written through
// both members.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = event.motion.x = x;
    event.button.y = event.motion.y = y;
    return event;
}

// A button in the middle of a phone's screen, clicked through the window's events as they come.
class WindowTapTest : public testing_support::EngineTest {
protected:
    WindowTapTest() {
        engine::RegisterUiTypes();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        auto backend = std::make_unique<engine::SdlInput>();
        // Taken before the move below, which hands the backend to InputSystem; the pointer is for
        // sending events, not for ownership.
        window = backend.get();
        window->SetWindowSize(1080, 1920);
        engine.AddSystem<engine::InputSystem>(std::move(backend));
        engine.AddSystem<engine::UiSystem>();
        engine::GameObject& canvas = Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& object = Create("Button", &canvas.GetTransform());
        object.AddComponent<engine::RectTransform>().sizeDelta = {300, 200};
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
        window->HandleEvent(Mouse(SDL_MOUSEMOTION, 0, 0));  // where a phone's mouse stays
        engine.Step();
    }
    ~WindowTapTest() override {
        engine::Screen::width = previous[0];
        engine::Screen::height = previous[1];
    }

    // A finger down and up at two places (fractions of the screen from the top-left), a frame apart.
    void FingerTap(glm::vec2 down, glm::vec2 up) {
        window->HandleEvent(Finger(SDL_FINGERDOWN, down.x, down.y));
        engine.Step();
        window->HandleEvent(Finger(SDL_FINGERUP, up.x, up.y));
        engine.Step();
    }

    // Initialised before the constructor's body overwrites the static screen size, so the
    // destructor can put the old size back.
    const int previous[2] = {engine::Screen::width, engine::Screen::height};
    probe::CurrentAssets assets{HORDE_SOURCE_DIR "/assets"};
    engine::SdlInput* window = nullptr;
    int clicks = 0;
};

TEST_F(WindowTapTest, AFingersTapClicksTheButtonWhereverTheMouseWas) {
    // The finger slides 0.01 × 1080 = 10.8 pixels between down and up, which must still count as a
    // tap on the button.
    FingerTap({0.5f, 0.5f}, {0.51f, 0.5f});
    EXPECT_EQ(clicks, 1);
}

// At a few frames a second the press and the release come in one frame.
TEST_F(WindowTapTest, ATapInsideOneFrameClicksOnce) {
    window->HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    window->HandleEvent(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    // Three frames rather than one, so that a click repeated in a later frame would be counted
    // too.
    engine.Step(3);
    EXPECT_EQ(clicks, 1) << "finger";
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 540, 960));
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 540, 960));
    engine.Step(3);
    EXPECT_EQ(clicks, 2) << "mouse";
}

TEST_F(WindowTapTest, AFingerLiftedOffTheButtonClicksNothing) {
    FingerTap({0.5f, 0.5f}, {0.9f, 0.9f});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
