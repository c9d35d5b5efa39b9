/*
 * Tests the overlay that writes a smoothed frame time and rate into the Label on its own object
 * and lets F3 show or hide that label. The choice is kept in the static FrameRateOverlay::shown,
 * which outlives a scene, so both tests clear it before they add an overlay. A key press is seen
 * only when the engine steps, so a Step comes between each PressKey and the check on the label.
 */
#include "UiFixture.h"
#include "engine/core/Application.h"
#include "engine/ui/FrameRateOverlay.h"
#include "engine/ui/Label.h"

namespace {

TEST_F(UiTest, FrameRateOverlayShowsSmoothedFiguresAndF3HidesIt) {
    engine::FrameRateOverlay::shown.reset();
    engine::GameObject& object = Element("Fps", nullptr, {0, 0}, {300, 60});
    auto& label = object.AddComponent<engine::Label>();
    auto& overlay = object.AddComponent<engine::FrameRateOverlay>();
    EXPECT_EQ(engine::Application::targetFrameRate, 300);

    engine.Step(5);  // frames of 1/60 s on the virtual clock
    EXPECT_EQ(label.text, "16.7 ms / 60 fps");

    // A frame twice as long moves the smoothed time a tenth of the way.
    engine.Frame(2.0 / 60.0);
    // 1/60 + 0.1 × (2/60 − 1/60) = 1.1/60 s, which is 18.33 ms or 54.5 frames a second, shown as
    // 55.
    EXPECT_NEAR(overlay.SmoothedFrameTime(), (1.0f + 0.1f) / 60.0f, 1e-5f);
    EXPECT_EQ(label.text, "18.3 ms / 55 fps");

    pointer.PressKey("F3");
    engine.Step();
    EXPECT_FALSE(label.IsEnabled());
    EXPECT_TRUE(ui.BuildDrawList().empty());
    pointer.PressKey("F3");
    engine.Step();
    EXPECT_TRUE(label.IsEnabled());
}

// The next scene's overlay is set up hidden, as every scene's is; F3 pressed before still holds.
TEST_F(UiTest, FrameRateOverlayKeepsWhatF3ChoseInTheNextScene) {
    engine::FrameRateOverlay::shown.reset();
    const auto hiddenOverlay = [this](const char* name) -> engine::Label& {
        engine::GameObject& object = Element(name, nullptr, {0, 0}, {300, 60});
        auto& label = object.AddComponent<engine::Label>();
        label.SetEnabled(false);
        object.AddComponent<engine::FrameRateOverlay>();
        return label;
    };
    engine::Label& first = hiddenOverlay("Start screen's");
    engine.Step();
    EXPECT_FALSE(first.IsEnabled()) << "hidden as set up until F3";
    pointer.PressKey("F3");
    engine.Step();
    ASSERT_TRUE(first.IsEnabled());
    engine::Label& next = hiddenOverlay("Level's");
    engine.Step();
    EXPECT_TRUE(next.IsEnabled());
    pointer.PressKey("F3");
    engine.Step();
    EXPECT_FALSE(next.IsEnabled());
    engine::Label& third = hiddenOverlay("Next level's");
    // Enabled on purpose: only the remembered F3 choice can then explain a hidden label.
    third.SetEnabled(true);
    engine.Step();
    EXPECT_FALSE(third.IsEnabled()) << "hidden by the last F3";
    // The last F3 left a choice in static state, which would reach later tests in this process.
    engine::FrameRateOverlay::shown.reset();
}

}  // namespace
