/*
 * Renders real frames into a hidden window and checks them in two ways: by the colours of the
 * pixels read back, and by the renderer's own counts of objects, triangles and draw calls. The
 * fixture opens the window, attaches a renderer to the engine and takes both down again. A test
 * builds a scene, calls Frame to step the engine and copy the picture, then asks Mean for the
 * average colour of a box or reads render->Stats(). Both describe the latest frame, so each change
 * to the scene needs another Frame before it can be checked.
 */
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NightVisionEffect.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "tests/engine/render/scene/RenderTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

// Channels run from 0 to 1, the scale of engine::Color, not 0 to 255 as in the pixel bytes.
struct Rgb {
    float r, g, b;
};

// A hidden 540×960 window with the renderer attached; skipped where no display can be had.
class RenderedFrameTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::RegisterRenderTypes();
        engine::WindowOptions options;
        options.hidden = true;
        // The window has to come first, because the renderer needs its GL context. A skip leaves
        // SetUp at this point with `render` still null, and TearDown runs all the same.
        if (auto fault = engine::Window::Open(options, window))
            GTEST_SKIP() << "no display for a GL window (run under xvfb-run -a): " << *fault;
        std::unique_ptr<engine::GlRenderer> renderer;
        ASSERT_EQ(engine::GlRenderer::Create(renderer), std::nullopt);
        engine.AddSystem<engine::ParticleSimulation>();
        render = &engine.AddSystem<engine::RenderSystem>();
        render->Attach(std::move(renderer), window->DrawableWidth(), window->DrawableHeight());
    }
    void TearDown() override {
        // The order matters: the renderer lets go of its GL objects while the window and its
        // context still exist, then the window closes, and SDL shuts down last. The check covers a
        // SetUp that ended early.
        if (render) render->Detach();
        window.reset();
        SDL_Quit();  // SDL keeps its desktop-bus connection until a full quit
    }

    // The main camera, high behind the origin and looking down at it, over a plain background.
    void LookDownOnTheOrigin() {
        engine::GameObject& eye = Create("Camera");
        eye.tag = "MainCamera";
        eye.GetTransform().SetPosition({0, 20, -30});
        eye.GetTransform().LookAt({0, 0, 0});
        // A solid background keeps the sky out of the picture.
        eye.AddComponent<engine::Camera>().clearFlags = engine::CameraClear::SolidColor;
    }

    void Frame(int frames = 1) {
        engine.Step(frames);
        // Only the last of the stepped frames is read back, and it stays in `pixels` until the
        // next call, so several Mean calls can look at the same picture.
        pixels = window->ReadPixels();
    }
    // The mean colour of a box given in pixels from the top-left, as the screenshot shows it.
    Rgb Mean(int left, int top, int right, int bottom) const {
        // Right and bottom are exclusive. The box must hold at least one pixel and lie inside the
        // window, as nothing is clamped here.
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
    // The boxes below are fixed pixel positions that fit only this size, so the test stops here if
    // the window came out different.
    ASSERT_EQ(window->DrawableWidth(), 540);
    ASSERT_EQ(window->DrawableHeight(), 960);

    const Rgb sky = Mean(200, 20, 340, 80);
    // Most checks compare channels or regions with each other rather than with exact colours, so
    // small changes in lighting or fog do not break them.
    EXPECT_GT(sky.b, sky.r + 0.15f) << "blue sky at the top";
    EXPECT_GT(sky.b, 0.7f);
    const Rgb road = Mean(100, 820, 200, 900);
    EXPECT_LT(road.r, 0.35f) << "dark asphalt at the bottom";
    EXPECT_NEAR(road.r, road.b, 0.08f) << "the asphalt is grey";
    const Rgb truck = Mean(330, 390, 380, 440);
    EXPECT_GT(truck.r, 0.5f) << "the red truck on the right of the road";
    // The truck's paint has 0.20 green to 0.85 red, under a quarter, so half leaves ample room for
    // tinted light.
    EXPECT_LT(truck.g, truck.r * 0.5f);
    const Rgb houses = Mean(0, 260, 40, 330);
    EXPECT_GT(houses.r, houses.b) << "warm-coloured houses on the left";
    const Rgb farRoad = Mean(230, 278, 260, 290);
    EXPECT_GT(farRoad.b, road.b + 0.3f) << "the far end of the road fades into the pale fog";

    // The street has more mesh renderers than this, which leaves room for those that fall outside
    // the view.
    EXPECT_GT(render->Stats().objects, 100);
    EXPECT_GT(render->Stats().triangles, 1000);
}

// The conversions and the GL projection must agree, or taps would miss what the player sees.
TEST_F(RenderedFrameTest, ObjectsAppearWhereWorldToScreenPointSaysTheyAre) {
    engine::GameObject& eye = Create("Camera");
    eye.tag = "MainCamera";
    // The camera is moved off the origin and turned about two axes, so a wrong sign or a left-out
    // part of the view transform would shift the marker.
    eye.GetTransform().SetPosition({1, 2, -3});
    eye.GetTransform().SetEulerAngles({10, 20, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.backgroundColor = engine::Color::Black();
    auto glow = std::make_shared<engine::Material>();
    // Unlit on black, the marker has no shaded side, so every pixel it covers can be told from the
    // background by its red channel alone.
    glow->shader = engine::MaterialShader::Unlit;
    auto& marker = Create("Marker").AddComponent<engine::MeshRenderer>();
    marker.SetMesh(engine::SharedPrimitive("Sphere"));
    marker.SetSharedMaterial(glow);
    // A sphere away from the middle of the view is drawn slightly stretched, which pulls the
    // centre of its pixels off its true position. Keeping it small keeps that error within the
    // tolerance of 1.5 pixels.
    marker.GetTransform().SetLocalScale(glm::vec3(0.3f));
    for (const glm::vec3 viewport : {glm::vec3(0.3f, 0.7f, 10), glm::vec3(0.8f, 0.15f, 15), glm::vec3(0.5f, 0.5f, 6)}) {
        // The third number is the distance from the camera. Viewport (0.3, 0.7) in a window of 540
        // by 960 should come back as screen point (162, 672), which is 288 pixels below the top
        // edge.
        const glm::vec3 point = camera.ViewportToWorldPoint(viewport);
        marker.GetTransform().SetPosition(point);
        Frame();
        const int width = window->DrawableWidth(), height = window->DrawableHeight();
        double sumX = 0, sumY = 0;
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[static_cast<std::size_t>((y * width + x) * 4)] > 128) {
                    // The half moves from the pixel's corner to its centre; averaging these sums
                    // gives the middle of the drawn marker.
                    sumX += x + 0.5;
                    sumY += height - y - 0.5;  // rows come top first; screen points count from the bottom
                    ++count;
                }
        // Stops before the division below when no pixel was lit.
        ASSERT_GT(count, 0) << "the marker is not drawn at all";
        const glm::vec3 expected = camera.WorldToScreenPoint(point);
        EXPECT_NEAR(sumX / count, expected.x, 1.5);
        EXPECT_NEAR(sumY / count, expected.y, 1.5);
    }
}

// Each instance carries its material's look, so a draw call takes in every renderer of a mesh
// whose materials share a texture and a blending, whatever their colours.
TEST_F(RenderedFrameTest, DrawCallsGrowWithMeshesTexturesAndBlendingsNotWithObjectsOrColours) {
    LookDownOnTheOrigin();
    // One mesh object is shared by all boxes in this test, so only the materials can cause further
    // draw calls.
    auto box = engine::MakePrimitive("Box");
    const auto addBoxes = [&](int count, const std::shared_ptr<engine::Material>& material) {
        for (int i = 0; i < count; ++i) {
            auto& renderer = Create("Box").AddComponent<engine::MeshRenderer>();
            // Rows of 20 along x, with a new row at each unit of z: box 45 stands at x = -5, z =
            // 2. Every call starts again at box 0, so later boxes overlap earlier ones, which does
            // not matter to the counts.
            renderer.GetTransform().SetPosition({static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20)});
            renderer.SetMesh(box);
            renderer.SetSharedMaterial(material);
        }
    };
    const auto paint = [](engine::MaterialShader shader, const engine::Color& color, const char* texture = nullptr) {
        auto material = std::make_shared<engine::Material>();
        material->shader = shader;
        material->SetColor(color);
        if (texture) material->SetTexture(engine::Material::kMainTexture, texture);
        return material;
    };
    const auto red = paint(engine::MaterialShader::Lit, engine::Color(0.8f, 0.1f, 0.1f, 1.0f));
    addBoxes(1, red);
    Frame();
    // Kept as a copy, so the numbers survive the frames that follow.
    const engine::RenderStats one = render->Stats();
    addBoxes(399, red);
    Frame();
    const engine::RenderStats many = render->Stats();
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    // Holds only while all 400 boxes are in view, since objects outside it are not counted.
    EXPECT_EQ(many.objects, 400);
    EXPECT_EQ(many.triangles, one.triangles * 400);

    addBoxes(50, paint(engine::MaterialShader::Unlit, engine::Color(0.1f, 0.1f, 0.8f, 1.0f)));
    Frame();
    // Two materials make two batches, yet the draw calls stay the same, which shows that batches
    // are merged before drawing.
    EXPECT_EQ(render->Stats().batches, 2);
    EXPECT_EQ(render->Stats().drawCalls, many.drawCalls) << "another colour and shading, still opaque and untextured";

    addBoxes(10, paint(engine::MaterialShader::Lit, engine::Color::White(), "Checker"));
    Frame();
    EXPECT_EQ(render->Stats().drawCalls, many.drawCalls + 1) << "a texture of its own";
    addBoxes(10, paint(engine::MaterialShader::Transparent, engine::Color(1, 1, 1, 0.5f)));
    Frame();
    EXPECT_EQ(render->Stats().drawCalls, many.drawCalls + 2) << "blended";
    addBoxes(10, paint(engine::MaterialShader::Additive, engine::Color(0.2f, 0.2f, 0.2f, 1.0f)));
    Frame();
    // The total stays at the two extra calls already counted, one for the texture and one for
    // blending.
    EXPECT_EQ(render->Stats().drawCalls, many.drawCalls + 2) << "additive and transparent share a blending";
}

// Drawn by one call, each renderer still shows its own material: solid colours as they are, an
// additive one added to what lies behind it, a transparent one laid over it by its alpha.
TEST_F(RenderedFrameTest, RenderersDrawnTogetherKeepTheirOwnMaterials) {
    engine::GameObject& eye = Create("Camera");
    eye.tag = "MainCamera";
    eye.GetTransform().SetPosition({0, 0, -8});  // near enough to see through no fog
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.backgroundColor = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    struct Case {
        engine::MaterialShader shader;
        engine::Color color;
        glm::vec3 position;
        Rgb expected;
    };
    // The boxes are kept well apart, so each blended one has only the 0.2 grey background behind
    // it. Additive green gives 0.2 + 0.5 = 0.7. Transparent red at alpha 0.5 gives 1 * 0.5 + 0.2 *
    // 0.5 = 0.6 in red and 0.2 * 0.5 = 0.1 in the other channels.
    const std::array<Case, 4> cases = {{
        {engine::MaterialShader::Unlit, engine::Color(0.9f, 0.1f, 0.1f, 1.0f), {-1.5f, 1.2f, 0}, {0.9f, 0.1f, 0.1f}},
        {engine::MaterialShader::Unlit, engine::Color(0.1f, 0.1f, 0.9f, 1.0f), {1.5f, 1.2f, 0}, {0.1f, 0.1f, 0.9f}},
        {engine::MaterialShader::Additive, engine::Color(0.0f, 0.5f, 0.0f, 1.0f), {-1.5f, -1.2f, 0}, {0.2f, 0.7f, 0.2f}},
        {engine::MaterialShader::Transparent, engine::Color(1.0f, 0.0f, 0.0f, 0.5f), {1.5f, -1.2f, 0}, {0.6f, 0.1f, 0.1f}},
    }};
    for (const Case& each : cases) {
        auto material = std::make_shared<engine::Material>();
        material->shader = each.shader;
        material->SetColor(each.color);
        auto& renderer = Create("Box").AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(engine::SharedPrimitive("Box"));
        renderer.SetSharedMaterial(material);
        renderer.GetTransform().SetPosition(each.position);
    }
    Frame();
    EXPECT_EQ(render->Stats().drawCalls, 2) << "one opaque and one blended draw of the box";
    for (const Case& each : cases) {
        const glm::vec3 point = camera.WorldToScreenPoint(each.position);
        // Screen points count from the bottom and Mean counts from the top, so y is turned over.
        const int x = static_cast<int>(point.x), y = window->DrawableHeight() - static_cast<int>(point.y);
        const Rgb seen = Mean(x - 3, y - 3, x + 3, y + 3);
        // The tolerance of 0.03 is about 8 steps of 255, enough for rounding to bytes.
        EXPECT_NEAR(seen.r, each.expected.r, 0.03f) << "at " << x << ", " << y;
        EXPECT_NEAR(seen.g, each.expected.g, 0.03f) << "at " << x << ", " << y;
        EXPECT_NEAR(seen.b, each.expected.b, 0.03f) << "at " << x << ", " << y;
    }
}

// The shadow pass needs no material, so one mesh's shadows are one draw whatever the materials
// of its renderers, textured or not; particle systems of one material are one draw however many
// are alight.
TEST_F(RenderedFrameTest, ShadowsOfOneMeshAndParticlesOfOneMaterialAreOneDrawEach) {
    LookDownOnTheOrigin();
    // Without a light there would be no shadow pass to count.
    Create("Sun").AddComponent<engine::Light>().GetTransform().SetEulerAngles({50, 0, 0});
    const auto addBox = [&](float x, const char* texture) {
        auto& renderer = Create("Box").AddComponent<engine::MeshRenderer>();
        renderer.GetTransform().SetPosition({x, 0, 0});
        renderer.SetMesh(engine::SharedPrimitive("Box"));
        // Every box gets a material object of its own, so a shared material cannot be the reason
        // the shadows are drawn together.
        renderer.SetSharedMaterial(std::make_shared<engine::Material>());
        renderer.GetSharedMaterial()->SetTexture(engine::Material::kMainTexture, texture);
    };
    const auto addFire = [&](const std::shared_ptr<engine::Material>& material) {
        auto& fire = Create("Fire").AddComponent<engine::ParticleSystem>();
        fire.material = material;
        // Emitting at once gives each system particles to draw in the very next frame, without
        // waiting for its emission rate.
        fire.Emit(10);
    };
    addBox(-2, "White");
    Frame();
    const int oneBox = render->Stats().drawCalls;
    addBox(2, "Checker");
    Frame();
    // The first box costs a camera draw and a shadow draw. The second adds only a camera draw,
    // because its texture differs while the mesh is the same.
    EXPECT_EQ(render->Stats().drawCalls, oneBox + 1) << "a camera draw for the second texture, no second shadow draw";

    const int boxes = render->Stats().drawCalls;
    const auto smoke = std::make_shared<engine::Material>();
    for (int i = 0; i < 3; ++i) addFire(smoke);
    Frame();
    EXPECT_EQ(render->Stats().drawCalls, boxes + 1);
    // This material is set up just like the first but is a separate object, and it still costs a
    // draw: particle systems are grouped by material object, not by look.
    addFire(std::make_shared<engine::Material>());
    Frame();
    EXPECT_EQ(render->Stats().drawCalls, boxes + 2);
}

TEST_F(RenderedFrameTest, ObjectsOutsideTheViewAreNotDrawn) {
    engine::GameObject& eye = Create("Camera");
    eye.tag = "MainCamera";
    // The camera stays at the origin facing +z, so the box at z = 10 is straight ahead.
    eye.AddComponent<engine::Camera>();
    Create("Sun").AddComponent<engine::Light>().GetTransform().SetEulerAngles({50, 0, 0});
    auto& seen = Create("Seen").AddComponent<engine::MeshRenderer>();
    seen.SetMesh(engine::SharedPrimitive("Box"));
    seen.GetTransform().SetPosition({0, 0, 10});
    Frame();
    const engine::RenderStats before = render->Stats();
    // One sphere is behind the camera, one far to the side and one high above, so each is rejected
    // by a different edge of the view.
    for (const glm::vec3 away : {glm::vec3(0, 5, -40), glm::vec3(200, 0, 20), glm::vec3(0, 80, 20)}) {
        auto& renderer = Create("Away").AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(engine::SharedPrimitive("Sphere"));
        renderer.GetTransform().SetPosition(away);
    }
    Frame();
    EXPECT_EQ(render->Stats().objects, before.objects);
    EXPECT_EQ(render->Stats().triangles, before.triangles) << "neither the camera nor the sun's shadow map sees them";
}

TEST_F(RenderedFrameTest, NightVisionTurnsTheFrameGreenOnlyWhileEnabled) {
    render_test::BuildStreet();
    auto* night = engine::Camera::Main()->GetComponent<engine::NightVisionEffect>();
    // On first and then off again, so the second pass also proves that the effect leaves nothing
    // behind in later frames.
    for (const bool enabled : {true, false}) {
        night->SetEnabled(enabled);
        Frame();
        const Rgb frame = Mean(0, 0, 540, 960);
        // Green must be more than twice both red and blue. Comparing that result with `enabled`
        // checks both directions in one line: the tint has to be there when on and absent when
        // off.
        EXPECT_EQ(frame.g > 2.0f * frame.r && frame.g > 2.0f * frame.b, enabled) << "enabled: " << enabled;
    }
}

TEST_F(RenderedFrameTest, SwitchingTheSunOffLeavesTheAmbientLightOnly) {
    render_test::BuildStreet();
    Frame();
    const Rgb lit = Mean(330, 390, 380, 440);
    // The street holds a single light, so this lookup can only find the sun.
    engine::FindObjectOfType<engine::Light>()->SetEnabled(false);
    Frame();
    const Rgb ambient = Mean(330, 390, 380, 440);
    // The same box on the truck is measured in both frames. It must lose at least a fifth of its
    // red, yet stay above 0.1, so a truck gone fully black would fail as well.
    EXPECT_LT(ambient.r, lit.r * 0.8f);
    EXPECT_GT(ambient.r, 0.1f) << "ambient light still shows the truck";
}

TEST_F(RenderedFrameTest, WithoutAnEnabledCameraTheFrameIsBlack) {
    render_test::BuildStreet();
    engine::Camera::Main()->SetEnabled(false);
    Frame();
    const Rgb frame = Mean(0, 0, 540, 960);
    // The three channel means together must stay under 0.01, about 2.5 steps of 255, so even a
    // faint picture over the whole window would fail.
    EXPECT_LT(frame.r + frame.g + frame.b, 0.01f);
}

}  // namespace
