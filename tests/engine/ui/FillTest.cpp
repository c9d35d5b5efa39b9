/*
 * Checks which part of an image a fill amount shows, first as bare geometry in the unit square and
 * then as the triangles of a real draw list. Area and bounds are compared together, because
 * neither is enough alone: the area tells how much is shown, the bounds tell on which side. The
 * last test carries the same idea through layout, so that positions shrink in pixels while texture
 * coordinates shrink in step with them.
 */
#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Image.h"

namespace {

using engine::FillGeometry;
using engine::FillMethod;

// Sums half the cross product of two edges for each three vertices. Taking the absolute value
// makes winding irrelevant, and overlapping triangles count twice, so an overlap shows up as too
// much area.
float Area(const std::vector<glm::vec2>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
        area += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

// Starts from an inside-out box that any ordinary point replaces. With no points it stays inside
// out, which is why the empty cases return before calling this.
engine::UiRect Bounds(const std::vector<glm::vec2>& points) {
    engine::UiRect bounds{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (glm::vec2 p : points) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

struct FillCase {
    const char* label;
    FillMethod method;
    // The side the fill starts from, read according to the method: 0 is left and 1 right for
    // horizontal, 0 bottom and 1 top for vertical, and 0 bottom, 1 right, 2 top for radial.
    int origin;
    bool clockwise;
    float amount;
    // The radial amounts are multiples of one eighth, where the share of the turn equals the share
    // of the square. At 0.1 they would differ: a 36° wedge from the top covers only about 0.091.
    float area;  // of the unit square
    engine::UiRect bounds;
};
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.label; }

class FillGeometryTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometryTest, ShowsThePartTheAmountGives) {
    const FillCase& c = GetParam();
    const auto triangles = FillGeometry::Triangles(c.method, c.origin, c.clockwise, c.amount);
    ASSERT_EQ(triangles.size() % 3, 0u);
    EXPECT_NEAR(Area(triangles), c.area, 1e-4f);
    // An empty fill must give no triangles at all, not flat ones whose area happens to be zero.
    if (c.area == 0) {
        EXPECT_TRUE(triangles.empty());
        return;
    }
    const engine::UiRect bounds = Bounds(triangles);
    ExpectNear(bounds.min, c.bounds.min, "bounds min");
    ExpectNear(bounds.max, c.bounds.max, "bounds max");
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, FillGeometryTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {{0, 0}, {0.3f, 1}}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {{0.7f, 0}, {1, 1}}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.6f, 0.6f, {{0, 0}, {1, 0.6f}}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, true, 0.6f, 0.6f, {{0, 0.4f}, {1, 1}}},
        FillCase{"RadialQuarterFromTopClockwise", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {{0.5f, 0.5f}, {1, 1}}},
        FillCase{"RadialQuarterFromTopAnticlockwise", FillMethod::Radial360, 2, false, 0.25f, 0.25f, {{0, 0.5f}, {0.5f, 1}}},
        FillCase{"RadialHalfFromBottomClockwise", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {{0, 0}, {0.5f, 1}}},
        FillCase{"RadialEighthFromRightAnticlockwise", FillMethod::Radial360, 1, false, 0.125f, 0.125f, {{0.5f, 0.5f}, {1, 1}}},
        FillCase{"RadialThreeEighths", FillMethod::Radial360, 2, true, 0.375f, 0.375f, {{0.5f, 0}, {1, 1}}},
        FillCase{"RadialFull", FillMethod::Radial360, 3, true, 1.0f, 1.0f, {{0, 0}, {1, 1}}},
        FillCase{"Empty", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {}},
        FillCase{"AboveOneIsFull", FillMethod::Horizontal, 0, true, 1.5f, 1.0f, {{0, 0}, {1, 1}}},
        FillCase{"BelowZeroIsEmpty", FillMethod::Vertical, 0, true, -0.2f, 0.0f, {}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(UiTest, AFilledImageCoversItsShareOfTheRectangleOnScreen) {
    SetScreen(540, 960);
    auto& image = Element("Bar", nullptr, {0, 0}, {400, 200}).AddComponent<engine::Image>();
    image.type = engine::ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.25f;

    const engine::DrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    std::vector<glm::vec2> positions, uvs;
    for (const auto& vertex : list[0].triangles) {
        positions.push_back(vertex.position);
        uvs.push_back(vertex.uv);
    }
    // At half scale the bar is 200×100 pixels centred on (270, 480), so a quarter of it is 5000
    // square pixels starting at (170, 430).
    EXPECT_NEAR(Area(positions), 0.25f * 200 * 100, 1e-2f);
    ExpectNear(Bounds(positions).min, {270 - 100, 480 - 50}, "starts at the left edge");
    ExpectNear(Bounds(uvs).max, {0.25f, 1}, "shows the left quarter of the sprite");

    // Nothing to show means no draw item, rather than an item without triangles.
    image.fillAmount = 0;
    EXPECT_TRUE(ui.BuildDrawList().empty());
}

}  // namespace
