#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiOverlay.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/engine/ui/SoftwareCanvas.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;  // the window's drawable: half the canvas reference
const glm::vec4 kBackground(51, 102, 153, 255);

// A graphic that draws a bitmap of the test's own over its rectangle.
class Swatch : public engine::Graphic {
public:
    void Draw(const engine::UiNode& node, engine::DrawList& out) override {
        engine::DrawItem item{{}, DrawColor(), bitmap};
        AppendQuad(node, node.rect, {{0, 0}, {1, 1}}, item.triangles);
        out.push_back(std::move(item));
    }
    std::shared_ptr<const engine::Bitmap> bitmap;
};

// An even-sided bitmap in four solid quarters, given top-left, top-right, bottom-left,
// bottom-right: any flip or turn on the way to the screen moves a colour to the wrong corner.
std::shared_ptr<const engine::Bitmap> Quarters(int size, const std::vector<glm::u8vec4>& corners) {
    auto bitmap = std::make_shared<engine::Bitmap>(engine::Bitmap{size, size, {}});
    for (int row = 0; row < size; ++row)
        for (int x = 0; x < size; ++x) {
            const glm::u8vec4 c = corners[static_cast<std::size_t>((row < size / 2 ? 0 : 2) + (x < size / 2 ? 0 : 1))];
            bitmap->rgba.insert(bitmap->rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return bitmap;
}

std::shared_ptr<const engine::Bitmap> Solid(glm::u8vec4 color) { return Quarters(2, {color, color, color, color}); }

// The engine in the game's frame order with a canvas over a camera that clears to one colour.
class UiOverlayScene : public testing_support::EngineTest {
protected:
    UiOverlayScene() {
        engine::RegisterUiTypes();
        engine::GameObject& eye = Create("Camera");
        eye.tag = "MainCamera";
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.clearFlags = engine::CameraClear::SolidColor;
        camera.backgroundColor = {kBackground.r / 255, kBackground.g / 255, kBackground.b / 255, 1};
        canvas.AddComponent<engine::Canvas>();
    }

    // An element of `size` canvas units whose centre sits `offset` units from the canvas centre.
    engine::GameObject& Element(const std::string& name, glm::vec2 offset, glm::vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = Create(name, &(parent ? *parent : canvas).GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = offset;
        rect.sizeDelta = size;
        return object;
    }
    Swatch& AddSwatch(glm::vec2 offset, glm::vec2 size, std::shared_ptr<const engine::Bitmap> bitmap) {
        auto& swatch = Element("Swatch", offset, size).AddComponent<Swatch>();
        swatch.bitmap = std::move(bitmap);
        return swatch;
    }

    probe::CurrentAssets assets{HORDE_SOURCE_DIR "/assets"};
    engine::UiSystem& ui = engine.AddSystem<engine::UiSystem>();
    engine::RenderSystem& render = engine.AddSystem<engine::RenderSystem>();
    engine::UiOverlay& overlay = engine.AddSystem<engine::UiOverlay>();
    engine::GameObject& canvas = Create("Canvas");
};

// Headless runs (tests, bots, replays) keep the overlay in their frame; with no GL context to
// draw in, reaching GL at all would bring the run down.
TEST_F(UiOverlayScene, WithoutARendererNothingIsDrawnAndNoGlIsTouched) {
    AddSwatch({0, 0}, {200, 200}, Solid({255, 0, 0, 255}));
    Element("Score", {0, 400}, {600, 100}).AddComponent<engine::Label>().text = "1200";
    engine.Step(3);
    EXPECT_FALSE(render.HasRenderer());
    EXPECT_EQ(overlay.DrawCalls(), 0);
    EXPECT_EQ(overlay.CachedTextures(), 0u);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

// ... and a hidden window of the phone's proportions; skipped where no display can be had.
class UiOverlayTest : public UiOverlayScene {
protected:
    void SetUp() override {
        OpenWindow();
        if (!window) GTEST_SKIP() << "no display for a GL window (run under xvfb-run -a): " << windowFault.value_or("");
    }
    void TearDown() override {
        CloseWindow();
        SDL_Quit();  // SDL keeps its desktop-bus connection until a full quit
    }

    void OpenWindow() {
        engine::WindowOptions options;
        options.hidden = true;
        windowFault = engine::Window::Open(options, window);
        if (!window) return;
        std::unique_ptr<engine::GlRenderer> renderer;
        ASSERT_EQ(engine::GlRenderer::Create(renderer), std::nullopt);
        render.Attach(std::move(renderer), window->DrawableWidth(), window->DrawableHeight());
        ASSERT_EQ(window->DrawableWidth(), kWidth);
        ASSERT_EQ(window->DrawableHeight(), kHeight);
    }
    void CloseWindow() {
        render.Detach();
        window.reset();
    }

    void Frame(int frames = 1) {
        engine.Step(frames);
        pixels = window->ReadPixels();
    }
    // A pixel counted from the bottom-left, as the UI counts them.
    glm::vec4 At(int x, int y) const {
        const std::uint8_t* p = &pixels[static_cast<std::size_t>(((kHeight - 1 - y) * kWidth + x) * 4)];
        return {p[0], p[1], p[2], 255};
    }
    // Around a point given in canvas units from the centre, as the screen shows it.
    glm::vec4 AtCanvas(glm::vec2 offset) const {
        return At(static_cast<int>(kWidth / 2 + offset.x / 2), static_cast<int>(kHeight / 2 + offset.y / 2));
    }

    std::unique_ptr<engine::Window> window;
    engine::Fault windowFault;
    std::vector<std::uint8_t> pixels;
};

// What the software painter paints over the scene's frame, bottom row first, alpha 255.
std::vector<glm::vec4> PaintedOver(const engine::DrawList& list, const std::vector<std::uint8_t>& scene) {
    SoftwareCanvas painted(kWidth, kHeight);
    painted.Paint(list);
    std::vector<glm::vec4> out;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec4 drawn = painted.At(x, y);
            const std::uint8_t* p = &scene[static_cast<std::size_t>(((kHeight - 1 - y) * kWidth + x) * 4)];
            const glm::vec4 below(p[0], p[1], p[2], 255);
            out.push_back(glm::mix(below, glm::vec4(glm::vec3(drawn), 255), drawn.a / 255));
        }
    return out;
}

void ExpectColor(glm::vec4 actual, glm::vec4 expected, const char* what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 2.0f) << what << ", channel " << c;
}

const glm::u8vec4 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);

// The game's HUD pieces over the scene: what the window shows must be what the software painter
// of the draw list paints over the same frame, and each piece must be where it was laid out.
TEST_F(UiOverlayTest, TheHudIsDrawnOverTheSceneWhereItIsLaidOut) {
    auto& bar = Element("Health", {0, 600}, {600, 80}).AddComponent<engine::Image>();
    bar.color = {1, 0, 0, 1};
    bar.type = engine::ImageType::Filled;
    bar.fillAmount = 0.5f;
    engine::GameObject& button = Element("Next", {0, -500}, {400, 120});
    button.AddComponent<engine::Image>().color = {0, 0.8f, 0, 1};
    button.AddComponent<engine::Button>();
    auto& caption = Element("Caption", {0, 0}, {400, 120}, &button).AddComponent<engine::Label>();
    caption.text = "<b>NEXT</b>";
    caption.fontSize = 80;
    caption.alignment = engine::TextAnchor::MiddleCenter;
    Element("Coin", {300, 300}, {160, 160}).AddComponent<engine::Image>().sprite = "coin";
    AddSwatch({-200, 0}, {128, 128}, Quarters(64, {kRed, kGreen, kBlue, kWhite}));
    auto& shade = Element("Shade", {200, 0}, {200, 200}).AddComponent<engine::Image>();
    shade.color = {1, 1, 1, 0.5f};

    canvas.SetActive(false);
    Frame();
    const std::vector<std::uint8_t> scene = pixels;
    canvas.SetActive(true);
    Frame();

    // Each pixel must lie within the colours the software painter gives its 3×3 neighbourhood:
    // that allows for a texel picked one pixel over where a quad sits half a pixel off and for
    // the window filtering a scaled sprite, but not for a flip, a shift or a wrong blend.
    const std::vector<glm::vec4> expected = PaintedOver(ui.LastDrawList(), scene);
    int differing = 0;
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            glm::vec4 low(255), high(0);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    low = glm::min(low, expected[static_cast<std::size_t>((y + dy) * kWidth + x + dx)]);
                    high = glm::max(high, expected[static_cast<std::size_t>((y + dy) * kWidth + x + dx)]);
                }
            const glm::vec4 shown = At(x, y);
            differing += glm::all(glm::greaterThanEqual(shown, low - 3.0f)) && glm::all(glm::lessThanEqual(shown, high + 3.0f)) ? 0 : 1;
        }
    EXPECT_EQ(differing, 0) << "pixels unlike the software painting of the draw list";

    ExpectColor(AtCanvas({-150, 600}), {255, 0, 0, 255}, "the filled left half of the health bar");
    ExpectColor(AtCanvas({150, 600}), kBackground, "the empty right half shows the scene");
    ExpectColor(AtCanvas({-190, -530}), {0, 204, 0, 255}, "the button, below its caption");
    bool white = false;
    for (int x = -120; x < 120; x += 2) white = white || AtCanvas({x, -500}) == glm::vec4(255, 255, 255, 255);
    EXPECT_TRUE(white) << "the caption is drawn over the button";
    const glm::vec4 coin = AtCanvas({300, 300});
    EXPECT_GT(coin.r, 150);
    EXPECT_LT(coin.b, 100) << "the coin's gold face";
    ExpectColor(AtCanvas({300 - 70, 300 + 70}), kBackground, "the coin's transparent corner");
    ExpectColor(AtCanvas({-250, 50}), {255, 0, 0, 255}, "the bitmap's top-left quarter, upright");
    ExpectColor(AtCanvas({-150, 50}), {0, 255, 0, 255}, "its top-right quarter");
    ExpectColor(AtCanvas({-250, -50}), {0, 0, 255, 255}, "its bottom-left quarter");
    ExpectColor(AtCanvas({-150, -50}), {255, 255, 255, 255}, "its bottom-right quarter");
    ExpectColor(AtCanvas({200, 0}), (kBackground + glm::vec4(255)) / 2.0f, "half-transparent white over the scene");
}

// A bitmap freed by its graphic can come back at the same address with other pixels, as labels'
// bitmaps do when their text changes: each frame must show the pixels of that frame.
TEST_F(UiOverlayTest, EachFrameShowsItsOwnBitmapsAndLetsGoOfTheRest) {
    auto& swatch = AddSwatch({0, 0}, {200, 200}, nullptr);
    auto& label = Element("Score", {0, 400}, {600, 100}).AddComponent<engine::Label>();
    const std::vector<glm::u8vec4> colors{kRed, kGreen, kBlue, kWhite, kRed, kBlue};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        swatch.bitmap = Solid(colors[i]);
        label.text = std::to_string(i * 1111);
        Frame();
        ExpectColor(AtCanvas({0, 0}), glm::vec4(colors[i]), ("frame " + std::to_string(i)).c_str());
        EXPECT_EQ(overlay.CachedTextures(), 2u) << "frame " << i << ": the label's and the swatch's bitmaps only";
    }
    label.GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(overlay.CachedTextures(), 1u);
    canvas.SetActive(false);
    Frame();
    EXPECT_EQ(overlay.CachedTextures(), 0u);
    EXPECT_EQ(overlay.DrawCalls(), 0);
}

// Text is drawn at its own pixel size, but its quad can land half a pixel off; filtered there,
// every glyph would blur into its neighbours.
TEST_F(UiOverlayTest, ABitmapAtItsOwnSizeStaysSharpHalfAPixelOff) {
    auto checker = std::make_shared<engine::Bitmap>(engine::Bitmap{16, 16, {}});
    for (int i = 0; i < 16 * 16; ++i) {
        const std::uint8_t v = (i / 16 + i % 16) % 2 ? 255 : 0;
        checker->rgba.insert(checker->rgba.end(), {v, v, v, 255});
    }
    AddSwatch({1, 1}, {32, 32}, checker);  // 16 pixels square, its centre half a pixel off
    Frame();
    int blurred = 0;
    for (int y = kHeight / 2 - 7; y <= kHeight / 2 + 7; ++y)
        for (int x = kWidth / 2 - 7; x <= kWidth / 2 + 7; ++x) {
            const glm::vec4 pixel = At(x, y);
            blurred += pixel.r > 3 && pixel.r < 252 ? 1 : 0;
        }
    EXPECT_EQ(blurred, 0) << "pixels neither black nor white";
}

struct DrawCallCase {
    const char* name;
    std::vector<int> textures;  // per item, back to front: 0 plain colour, else a bitmap of its own
    int drawCalls;
};

void PrintTo(const DrawCallCase& c, std::ostream* out) { *out << c.name; }

class UiOverlayDrawCallTest : public UiOverlayTest, public testing::WithParamInterface<DrawCallCase> {};

// Behind a backdrop the world is drawn once, as it appears, and that picture is shown under the
// UI until the backdrop goes: a camera that changes behind it changes nothing on the screen.
TEST_F(UiOverlayTest, BehindABackdropTheWorldIsDrawnOnceAndShownAgain) {
    auto& camera = *engine::Camera::Main();
    engine::GameObject& panel = Element("Panel", {0, 0}, {200, 200});
    panel.AddComponent<engine::Image>().color = {0, 0, 1, 0.5f};
    panel.AddComponent<engine::Backdrop>();
    Frame();
    const glm::vec4 world = At(10, 10);
    const glm::vec4 covered = AtCanvas({0, 0});
    ExpectColor(world, kBackground, "the world as the backdrop appears");

    camera.backgroundColor = {1, 0, 0, 1};
    Frame(2);
    ExpectColor(At(10, 10), world, "the world behind the backdrop, later");
    ExpectColor(AtCanvas({0, 0}), covered, "the backdrop over it");
    EXPECT_EQ(render.Stats().drawCalls, 0) << "the world drawn again";

    panel.SetActive(false);
    Frame();
    ExpectColor(At(10, 10), glm::vec4(kRed), "the world once the backdrop has gone");
}

// Draw calls follow runs of items in drawing order that show one texture, the plain fills among
// them included, never the number of elements; runs are never reordered, which would break the
// back-to-front order.
TEST_P(UiOverlayDrawCallTest, ItemsOfOneTextureAndThePlainFillsAmongThemAreOneDrawCall) {
    std::vector<std::shared_ptr<const engine::Bitmap>> bitmaps{nullptr};
    for (int i = 1; i < 10; ++i) bitmaps.push_back(Solid({static_cast<std::uint8_t>(25 * i), 0, 0, 255}));
    float x = -500;
    for (const int texture : GetParam().textures) {
        AddSwatch({x, 0}, {20, 20}, bitmaps[static_cast<std::size_t>(texture)]);
        x += 25;
    }
    Frame();
    EXPECT_EQ(overlay.DrawCalls(), GetParam().drawCalls);
}

INSTANTIATE_TEST_SUITE_P(Runs, UiOverlayDrawCallTest,
                         testing::Values(DrawCallCase{"Nothing", {}, 0},
                                         DrawCallCase{"FortyPlainRectangles", std::vector<int>(40, 0), 1},
                                         DrawCallCase{"OneBitmapManyTimes", {1, 1, 1, 1, 1}, 1},
                                         DrawCallCase{"PlainBitmapPlain", {0, 1, 0}, 1},
                                         DrawCallCase{"PlainFillsJoinEveryRun", {1, 0, 2, 0, 2, 0, 1}, 3},
                                         DrawCallCase{"TwoBitmapsInTurn", {1, 2, 1, 2}, 4},
                                         DrawCallCase{"NineTextures", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 9}),
                         [](const auto& test) { return std::string(test.param.name); });

// Items lie over each other in drawing order, each with its own pixels, and a plain fill inside a
// bitmap's run shows its own colour, not the bitmap's.
TEST_F(UiOverlayTest, ItemsKeepTheirOwnPixelsAndOrderAndPlainFillsSampleNothing) {
    const std::vector<glm::u8vec4> colors{kRed, kGreen, kBlue, kWhite, kRed, kGreen, kBlue, kWhite};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const float x = -400.0f + 100.0f * static_cast<float>(i);
        if (i % 2 == 0) AddSwatch({x, 0}, {120, 120}, Solid(colors[i]));  // each overlaps the last
        else AddSwatch({x, 0}, {120, 120}, nullptr).color = {colors[i].r / 255.0f, colors[i].g / 255.0f, colors[i].b / 255.0f, 1.0f};
    }
    Frame();
    for (std::size_t i = 0; i < colors.size(); ++i)
        ExpectColor(AtCanvas({-400.0f + 100.0f * static_cast<float>(i) + 30.0f, 0}), glm::vec4(colors[i]),
                    ("swatch " + std::to_string(i) + ", over its left neighbour").c_str());
}

TEST_F(UiOverlayTest, ABitmapShortOfItsPixelsIsReportedOnceAndDrawnInItsColour) {
    auto& swatch = AddSwatch({0, 0}, {200, 200}, std::make_shared<engine::Bitmap>(engine::Bitmap{4, 4, std::vector<std::uint8_t>(10, 0)}));
    swatch.color = {0, 0, 1, 1};
    engine::Log::Clear();
    Frame(3);
    ExpectColor(AtCanvas({0, 0}), {0, 0, 255, 255}, "the swatch's own colour");
    const auto& lines = engine::Log::Lines();
    const auto reports = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("4x4 pixels holds 10 bytes instead of 64") != std::string::npos;
    });
    EXPECT_EQ(reports, 1);
}

// The renderer and its context go with their window; the next window must get GL objects of its
// own, or the overlay would bind names its new context never made.
TEST_F(UiOverlayTest, ANewWindowGetsTheUiDrawnAgain) {
    AddSwatch({0, 0}, {200, 200}, Solid(kGreen));
    Frame();
    ExpectColor(AtCanvas({0, 0}), glm::vec4(kGreen), "in the first window");
    CloseWindow();
    engine.Step(2);
    OpenWindow();
    ASSERT_TRUE(window) << windowFault.value_or("");
    Frame();
    ExpectColor(AtCanvas({0, 0}), glm::vec4(kGreen), "in the second window");
    EXPECT_EQ(overlay.CachedTextures(), 1u);
}

}  // namespace
