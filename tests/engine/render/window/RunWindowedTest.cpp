#include <filesystem>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RunWindowed.h"
#include "tests/engine/render/scene/RenderTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class RunWindowedTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display for a window: " << SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        render_test::BuildStreet();
        options.window.hidden = true;
    }
    void TearDown() override {
        engine::Application::quitRequested = false;
        fs::remove(shot);
        SDL_Quit();  // SDL keeps its desktop-bus connection until a full quit
    }

    engine::RunOptions options;
    fs::path shot = fs::temp_directory_path() / ("run-windowed-" + std::to_string(::getpid()) + ".png");
};

TEST_F(RunWindowedTest, ATimedScreenshotWritesAPortraitPngAndEndsTheRun) {
    options.screenshotPath = shot.string();
    options.screenshotAt = 0.2;
    EXPECT_EQ(engine::RunWindowed(engine, options), 0);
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

// Taken to full screen and back, the window has its own size again and the frame is drawn at that
// size, whether or not a window manager sees to it (the test display has none).
TEST_F(RunWindowedTest, LeavingFullScreenGivesTheWindowItsOwnSizeBack) {
    class ToggleFullScreen : public engine::Behaviour {
    public:
        void Update() override {
            const double at = engine::Time::unscaledTime;
            engine::Application::fullscreen = at > 0.05 && at < 0.3;
        }
    };
    Create("toggle").AddComponent<ToggleFullScreen>();
    options.window.hidden = false;
    options.screenshotPath = shot.string();
    options.screenshotAt = 1.0;  // the display has had time to settle
    EXPECT_EQ(engine::RunWindowed(engine, options), 0);
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
}

TEST_F(RunWindowedTest, AScreenshotThatCannotBeWrittenIsReportedAndFailsTheRun) {
    options.screenshotPath = (fs::temp_directory_path() / "no-such-folder" / "shot.png").string();
    options.screenshotAt = 0.0;
    EXPECT_EQ(engine::RunWindowed(engine, options), 1);
    ASSERT_FALSE(engine::Log::Lines().empty());
    EXPECT_NE(engine::Log::Lines().back().find("no-such-folder/shot.png"), std::string::npos) << engine::Log::Lines().back();
}

TEST_F(RunWindowedTest, F12WritesNumberedShotsIntoTheShotFolder) {
    struct PressF12 : engine::Behaviour {
        void Update() override {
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
    EXPECT_EQ(engine::Time::frameCount, 3);
}

}  // namespace
