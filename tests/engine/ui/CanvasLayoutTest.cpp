/*
 * Lays out UI elements and compares their rectangles with positions worked out by hand. The first
 * part repeats one layout over a table of screen sizes and matching modes, using a reference size
 * of 1080×1920; the rest checks turning and scaling about the pivot, and nesting. Anchors and
 * pivots are set after an element is made and before its rectangle is asked for.
 */
#include "UiFixture.h"

namespace {

using engine::Canvas;
using engine::RectTransform;

// A match of 0 takes the scale from the width, 1 from the height, and values between blend the
// two; the Expand mode disregards it.
struct ScreenCase {
    const char* label;
    int width, height;
    float match;
    float scale;  // expected pixels per reference unit
    engine::ScreenMatchMode mode = engine::ScreenMatchMode::MatchWidthOrHeight;
};
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.label; }

class CanvasScalingTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScalingTest, AnchorsHoldToTheirCornersAtEveryScreenSize) {
    const ScreenCase& screen = GetParam();
    SetScreen(screen.width, screen.height);
    canvasObject.GetComponent<Canvas>()->matchWidthOrHeight = screen.match;
    canvasObject.GetComponent<Canvas>()->screenMatchMode = screen.mode;
    const float s = screen.scale;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);

    // 200×100 hung from the top-right corner, 20 in and 30 down.
    auto& corner = *Element("Corner", nullptr, {-20, -30}, {200, 100}).GetComponent<RectTransform>();
    // With anchors and pivot all at the top right, the offset places the box's own top-right
    // corner. Its far corner is then 20 + 200 = 220 in and 30 + 100 = 130 down, times the scale.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    // Stretched over the canvas, 50 in from every edge.
    auto& stretched = *Element("Stretched", nullptr, {0, 0}, {-100, -100}).GetComponent<RectTransform>();
    // With the anchors apart, the size given above is added to the parent's: -100 leaves the
    // canvas less 100, 50 at each side.
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 1};
    // A centred 100×100 box, 300 above the middle.
    engine::GameObject& centred = Element("Centred", nullptr, {0, 300});

    EXPECT_NEAR(canvasObject.GetComponent<Canvas>()->ScaleFactor({w, h}), s, 1e-4f);
    engine::UiRect rect = ScreenRect(corner.GetGameObject());
    ExpectNear(rect.min, {w - 220 * s, h - 130 * s}, "corner min");
    ExpectNear(rect.max, {w - 20 * s, h - 30 * s}, "corner max");
    rect = ScreenRect(stretched.GetGameObject());
    ExpectNear(rect.min, {50 * s, 50 * s}, "stretched min");
    ExpectNear(rect.max, {w - 50 * s, h - 50 * s}, "stretched max");
    // The element's own rectangle is in reference units, not pixels: at 540×960 with a scale of
    // 0.5 it is still 980×1820.
    EXPECT_EQ(stretched.Rect().Size(), glm::vec2(w / s - 100, h / s - 100));
    rect = ScreenRect(centred);
    ExpectNear(rect.Center(), {w / 2, h / 2 + 300 * s}, "centred");
}

// The scales come from the ratios of screen to reference size. Landscape by height is 1080 / 1920
// = 0.5625. The blend has ratios 2 and 1, and half way in log space is the square root of 2, not
// 1.5. Expanding takes the smaller ratio: 320×480 gives 0.296 and 0.25, so 0.25.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920, 0.0f, 1.0f},
                                           ScreenCase{"HalfSize", 540, 960, 0.0f, 0.5f},
                                           ScreenCase{"TallPhoneMatchingWidth", 1080, 2400, 0.0f, 1.0f},
                                           ScreenCase{"LandscapeMatchingHeight", 1920, 1080, 1.0f, 0.5625f},
                                           ScreenCase{"HalfWayBlendsInLogSpace", 2160, 1920, 0.5f, 1.41421356f},
                                           // Expanding keeps the whole design on the screen, whatever the blend says.
                                           ScreenCase{"ExpandingInLandscapeMatchesTheHeight", 1280, 720, 0.0f, 0.375f,
                                                      engine::ScreenMatchMode::Expand},
                                           ScreenCase{"ExpandingOnATallPhoneMatchesTheWidth", 1080, 2400, 1.0f, 1.0f,
                                                      engine::ScreenMatchMode::Expand},
                                           ScreenCase{"ExpandingOnAWidePhoneMatchesTheHeight", 320, 480, 0.0f, 0.25f,
                                                      engine::ScreenMatchMode::Expand}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(UiTest, TransformsMoveTurnAndScaleAboutThePivot) {
    engine::GameObject& box = Element("Box", nullptr, {0, 0}, {200, 100});
    box.GetComponent<RectTransform>()->pivot = {0, 0};
    box.GetTransform().SetLocalPosition({10, 20, 0});
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    box.GetTransform().SetLocalScale({2, 1, 1});

    engine::UiNode node = NodeOf(box);
    // The pivot lands at the middle of the 1080×1920 canvas plus the local position, untouched by
    // the turn and the scale.
    const glm::vec2 pivot{540 + 10, 960 + 20};
    ExpectNear(node.ToScreen({0, 0}), pivot, "pivot stays put");
    // The x axis, doubled, now points up the screen (or down: the sign is the rotation's).
    const glm::vec2 alongWidth = node.ToScreen({200, 0}) - pivot;
    // The width is scaled before it is turned: 200 × 2 = 400, now along y.
    EXPECT_NEAR(std::abs(alongWidth.y), 400.0f, 1e-3f);
    EXPECT_NEAR(alongWidth.x, 0.0f, 1e-3f);
    const glm::vec2 alongHeight = node.ToScreen({0, 100}) - pivot;
    // The height keeps its 100, because the scale of 2 applies to the box's own x axis and not to
    // the screen's.
    EXPECT_NEAR(std::abs(alongHeight.x), 100.0f, 1e-3f);
}

TEST_F(UiTest, ChildrenLieInTheirParentsRectangleAndInactiveOnesAreLeftOut) {
    engine::GameObject& panel = Element("Panel", nullptr, {100, 0}, {400, 400});
    engine::GameObject& child = Element("Child", &panel, {0, 0}, {50, 50});
    // Both anchors at the parent's bottom-left corner, so a zero offset puts the child's centre
    // there. The panel's centre is (640, 960) and half its size is 200, which gives (440, 760).
    child.GetComponent<RectTransform>()->anchorMin = child.GetComponent<RectTransform>()->anchorMax = {0, 0};
    engine::GameObject& hidden = Element("Hidden", &panel);
    hidden.SetActive(false);

    ExpectNear(ScreenRect(child).Center(), {540 + 100 - 200, 960 - 200}, "child at the panel's bottom-left");
    // The whole layout is searched, since a hidden element should have no node at all.
    for (const auto& node : engine::UiLayout::LayOut(engine::ActiveScene(), {1080, 1920})) EXPECT_NE(node.object, &hidden);
}

}  // namespace
