/*
 * Runs the engine's loop in a real SDL window and checks what it leaves behind: exit code,
 * screenshots, log lines and the state seen at each full-screen change. The fixture prepares the
 * street and the run's options; a test then adjusts the options or adds a behaviour that acts on
 * chosen frames, and calls RunWindowed, which returns once a screenshot or a quit request ends the
 * loop. Behaviours steer the run through Application's static flags and SDL's event queue, so
 * teardown has to reset what would reach the next test.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RunWindowed.h"
#include "tests/engine/render/scene/RenderTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class RunWindowedTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Opens video once as a probe, so a machine without a display skips these tests instead of
        // failing them. It is closed again at once, leaving RunWindowed to start it for itself.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display for a window: " << SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        render_test::BuildStreet();
        options.window.hidden = true;
    }
    void TearDown() override {
        // This flag is static: left set by a test that quits, it would still be set when the next
        // run starts.
        engine::Application::quitRequested = false;
        // Removing a file that does not exist is no error, so tests that take no shot need no
        // special case.
        fs::remove(shot);
        SDL_Quit();  // SDL keeps its desktop-bus connection until a full quit
    }

    engine::RunOptions options;
    // The process id keeps test processes running side by side from sharing a file.
    fs::path shot = fs::temp_directory_path() / ("run-windowed-" + std::to_string(::getpid()) + ".png");
};

TEST_F(RunWindowedTest, ATimedScreenshotWritesAPortraitPngAndEndsTheRun) {
    options.screenshotPath = shot.string();
    options.screenshotAt = 0.2;
    EXPECT_EQ(engine::RunWindowed(engine, options), 0);
    // Shows that the run lasted until the requested time and the shot was not taken early.
    EXPECT_GE(engine::Time::unscaledTime, 0.2);
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
    auto* render = engine.GetSystem<engine::RenderSystem>();
    ASSERT_NE(render, nullptr);
    EXPECT_FALSE(render->HasRenderer()) << "the renderer goes with its window";
}

// What a frame saw once the window had settled after a request.
struct Settled {
    bool fullscreen;
    int drawableWidth, drawableHeight;
    float uiScale;
    glm::vec2 pointerAtTheWindowsCentre;
};

// Asks for full screen, then for the window again, each once the last has settled, then quits (or
// gives up on a display that never settles).
class ToggleTwice : public engine::Behaviour {
public:
    // Advances as the full-screen callback adds to settled: none yet, ask for full screen at frame
    // 2; one, ask for the window; two, quit. Testing the flag as well makes the second request
    // happen once. After 20 seconds it quits anyway, and the test then fails on the number of
    // states.
    void Update() override {
        if (engine::Time::frameCount == 2) engine::Application::fullscreen = true;
        if (settled.size() == 1 && engine::Application::fullscreen) engine::Application::fullscreen = false;
        if (settled.size() == 2 || engine::Time::unscaledTime > 20.0) engine::Application::Quit();
    }
    std::vector<Settled> settled;
};

// Each state the window reaches is reported once it is on the screen, with the frame, the UI's scale
// and the pointer's mapping following the window's real size; full screen and back gives the same
// window again. The suite's display has no window manager, so the window places itself; CMakeLists
// runs this test under one too.
TEST_F(RunWindowedTest, FullScreenAndBackReportEachStateWithTheFrameAndPointerFollowingIt) {
    auto& toggle = Create("toggle").AddComponent<ToggleTwice>();
    engine::SdlInput pointer;
    // Gives the pointer its starting size; later sizes have to reach it through the window events
    // forwarded below.
    pointer.SetWindowSize(options.window.width, options.window.height);
    options.window.hidden = false;
    options.onEvent = [&pointer](const SDL_Event& event) { pointer.HandleEvent(event); };
    SDL_Rect screen{};
    options.onFullscreen = [&](bool fullscreen) {
        // Asked for inside the callback because SDL's video is up only while the window runs.
        SDL_GetDisplayBounds(0, &screen);
        // Where a click in the middle of the window lands on the screen the frame is drawn for.
        int width = 0, height = 0;
        SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = width / 2;
        press.button.y = height / 2;
        pointer.HandleEvent(press);
        const glm::vec2 at = pointer.Sample().position;
        // Releases the button and samples again, so that the press for the next state starts from
        // a button that is up.
        press.type = SDL_MOUSEBUTTONUP;
        pointer.HandleEvent(press);
        pointer.Sample();
        toggle.settled.push_back({fullscreen, engine::Screen::width, engine::Screen::height,
                                  engine::ReferenceCanvas::ScreenScaleFactor(), at});
    };
    EXPECT_EQ(engine::RunWindowed(engine, options), 0);

    ASSERT_EQ(toggle.settled.size(), 2u);
    // On a display no wider than the window, full screen could not be told from the window by its
    // width.
    ASSERT_GT(screen.w, 540) << "a display larger than the window";
    const Settled& full = toggle.settled[0];
    EXPECT_TRUE(full.fullscreen);
    EXPECT_EQ(full.drawableWidth, screen.w);
    EXPECT_EQ(full.drawableHeight, screen.h);
    EXPECT_FLOAT_EQ(full.uiScale, engine::ReferenceCanvas::FitScaleFactor({screen.w, screen.h}));
    EXPECT_FLOAT_EQ(full.pointerAtTheWindowsCentre.x, screen.w / 2.0f);
    EXPECT_FLOAT_EQ(full.pointerAtTheWindowsCentre.y, screen.h / 2.0f);
    const Settled& back = toggle.settled[1];
    EXPECT_FALSE(back.fullscreen);
    EXPECT_EQ(back.drawableWidth, 540);
    EXPECT_EQ(back.drawableHeight, 960);
    // The window is half the 1080x1920 reference on both axes: 540 / 1080 and 960 / 1920 are both
    // 0.5. Its centre is therefore at 270, 480.
    EXPECT_FLOAT_EQ(back.uiScale, 0.5f);
    EXPECT_FLOAT_EQ(back.pointerAtTheWindowsCentre.x, 270.0f);
    EXPECT_FLOAT_EQ(back.pointerAtTheWindowsCentre.y, 480.0f);
    EXPECT_FALSE(engine::Application::fullscreen);
}

TEST_F(RunWindowedTest, AScreenshotThatCannotBeWrittenIsReportedAndFailsTheRun) {
    // The parent folder is absent, so writing the file must fail; the run is not expected to
    // create it.
    options.screenshotPath = (fs::temp_directory_path() / "no-such-folder" / "shot.png").string();
    options.screenshotAt = 0.0;
    EXPECT_EQ(engine::RunWindowed(engine, options), 1);
    // Stops here on an empty log, since back() on an empty container is undefined.
    ASSERT_FALSE(engine::Log::Lines().empty());
    EXPECT_NE(engine::Log::Lines().back().find("no-such-folder/shot.png"), std::string::npos) << engine::Log::Lines().back();
}

TEST_F(RunWindowedTest, F12WritesNumberedShotsIntoTheShotFolder) {
    struct PressF12 : engine::Behaviour {
        void Update() override {
            // Two presses with a frame between them ask for two separate shots, and quitting at
            // frame 6 leaves time for the second. SDL copies the pushed event, so a local one will
            // do.
            if (engine::Time::frameCount == 2 || engine::Time::frameCount == 4) {
                SDL_Event press{};
                press.type = SDL_KEYDOWN;
                press.key.keysym.sym = SDLK_F12;
                SDL_PushEvent(&press);
            }
            if (engine::Time::frameCount == 6) engine::Application::Quit();
        }
    };
    const fs::path folder = fs::temp_directory_path() / ("run-windowed-shots-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    options.screenshotFolder = folder.string();
    Create("Presser").AddComponent<PressF12>();
    EXPECT_EQ(engine::RunWindowed(engine, options), 0);
    EXPECT_TRUE(fs::exists(folder / "shot-1.png"));
    EXPECT_TRUE(fs::exists(folder / "shot-2.png"));
    // Two presses must give exactly two files, so a third would mean that one press was counted
    // twice.
    EXPECT_FALSE(fs::exists(folder / "shot-3.png"));
    fs::remove_all(folder);
}

TEST_F(RunWindowedTest, QuittingEndsTheLoopAfterTheFrame) {
    struct Quitter : engine::Behaviour {
        void Update() override {
            if (engine::Time::frameCount >= 3) engine::Application::Quit();
        }
    };
    Create("Quitter").AddComponent<Quitter>();
    EXPECT_EQ(engine::RunWindowed(engine, options), 0);
    // Quit is asked for during frame 3, so a count of 3 shows that no fourth frame began.
    EXPECT_EQ(engine::Time::frameCount, 3);
}

}  // namespace
