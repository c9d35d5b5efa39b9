#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NightVisionEffect.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "tests/engine/render/scene/RenderTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

struct Rgb {
    float r, g, b;
};

// A hidden 540×960 window with the renderer attached; skipped where no display can be had.
class RenderedFrameTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        std::string error;
        engine::WindowOptions options;
        options.hidden = true;
        window = engine::Window::Open(options, error);
        if (!window) GTEST_SKIP() << "no display for a GL window (run under xvfb-run -a): " << error;
        auto renderer = engine::GlRenderer::Create(error);
        ASSERT_TRUE(renderer) << error;
        engine.AddSystem<engine::ParticleSimulation>();
        render = &engine.AddSystem<engine::RenderSystem>();
        render->Attach(std::move(renderer), window->DrawableWidth(), window->DrawableHeight());
    }
    void TearDown() override {
        if (render) render->Detach();
        window.reset();
        SDL_Quit();  // SDL keeps its desktop-bus connection until a full quit
    }

    void Frame(int frames = 1) {
        engine.Step(frames);
        pixels = window->ReadPixels();
    }
    // The mean colour of a box given in pixels from the top-left, as the screenshot shows it.
    Rgb Mean(int left, int top, int right, int bottom) const {
        const int width = window->DrawableWidth();
        double sum[3] = {0, 0, 0};
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x, ++count)
                for (int c = 0; c < 3; ++c) sum[c] += pixels[static_cast<std::size_t>((y * width + x) * 4 + c)] / 255.0;
        return {static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count), static_cast<float>(sum[2] / count)};
    }

    std::unique_ptr<engine::Window> window;
    engine::RenderSystem* render = nullptr;
    std::vector<std::uint8_t> pixels;
};

TEST_F(RenderedFrameTest, TheStreetShowsSkyRoadTruckAndHousesWhereTheyStand) {
    render_test::BuildStreet();
    Frame(30);
    ASSERT_EQ(window->DrawableWidth(), 540);
    ASSERT_EQ(window->DrawableHeight(), 960);

    const Rgb sky = Mean(200, 20, 340, 80);
    EXPECT_GT(sky.b, sky.r + 0.15f) << "blue sky at the top";
    EXPECT_GT(sky.b, 0.7f);
    const Rgb road = Mean(100, 820, 200, 900);
    EXPECT_LT(road.r, 0.35f) << "dark asphalt at the bottom";
    EXPECT_NEAR(road.r, road.b, 0.08f) << "the asphalt is grey";
    const Rgb truck = Mean(330, 390, 380, 440);
    EXPECT_GT(truck.r, 0.5f) << "the red truck on the right of the road";
    EXPECT_LT(truck.g, truck.r * 0.5f);
    const Rgb houses = Mean(0, 260, 40, 330);
    EXPECT_GT(houses.r, houses.b) << "warm-coloured houses on the left";

    EXPECT_GT(render->Stats().objects, 100);
    EXPECT_GT(render->Stats().triangles, 1000);
}

TEST_F(RenderedFrameTest, DrawCallsGrowWithMeshMaterialPairsNotWithObjects) {
    engine::GameObject& eye = Create("Camera");
    eye.tag = "MainCamera";
    eye.GetTransform().SetPosition({0, 20, -30});
    eye.GetTransform().LookAt({0, 0, 0});
    eye.AddComponent<engine::Camera>().clearFlags = engine::CameraClear::SolidColor;
    auto paint = std::make_shared<engine::Material>();
    auto box = engine::MakePrimitive("Box");
    const auto addBoxes = [&](int count, const std::shared_ptr<engine::Material>& material) {
        for (int i = 0; i < count; ++i) {
            auto& renderer = Create("Box").AddComponent<engine::MeshRenderer>();
            renderer.GetTransform().SetPosition({static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20)});
            renderer.SetMesh(box);
            renderer.SetSharedMaterial(material);
        }
    };
    addBoxes(1, paint);
    Frame();
    const engine::RenderStats one = render->Stats();
    addBoxes(399, paint);
    Frame();
    const engine::RenderStats many = render->Stats();
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    EXPECT_EQ(many.objects, 400);
    EXPECT_EQ(many.triangles, one.triangles * 400);

    addBoxes(50, std::make_shared<engine::Material>());
    Frame();
    EXPECT_EQ(render->Stats().batches, 2);
    EXPECT_GT(render->Stats().drawCalls, many.drawCalls);
    EXPECT_LE(render->Stats().drawCalls, many.drawCalls + 2) << "one more pair costs at most a camera draw and a shadow draw";
}

TEST_F(RenderedFrameTest, NightVisionTurnsTheFrameGreenOnlyWhileEnabled) {
    render_test::BuildStreet();
    auto* night = engine::Camera::Main()->GetComponent<engine::NightVisionEffect>();
    for (const bool enabled : {true, false}) {
        night->SetEnabled(enabled);
        Frame();
        const Rgb frame = Mean(0, 0, 540, 960);
        EXPECT_EQ(frame.g > 2.0f * frame.r && frame.g > 2.0f * frame.b, enabled) << "enabled: " << enabled;
    }
}

TEST_F(RenderedFrameTest, WithoutAnEnabledCameraTheFrameIsBlack) {
    render_test::BuildStreet();
    engine::Camera::Main()->SetEnabled(false);
    Frame();
    const Rgb frame = Mean(0, 0, 540, 960);
    EXPECT_LT(frame.r + frame.g + frame.b, 0.01f);
}

}  // namespace
