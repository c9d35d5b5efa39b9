/*
 * Checks how layout groups divide a parent rectangle among children. The first tests call Arrange
 * directly with a rectangle and child sizes and need no scene; the last goes through the full
 * layout to screen pixels. Since y points up, the first row or the top child has the largest y.
 */
#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

namespace {

using engine::TextAnchor;
using engine::UiRect;

const UiRect parent{{0, 0}, {300, 200}};

TEST(LayoutGroupTest, HorizontalRowsKeepSizesPaddingAndSpacing) {
    engine::HorizontalLayoutGroup row;
    row.padding = {10, 20, 5, 15};  // left, right, top, bottom
    row.spacing = 4;
    row.childAlignment = TextAnchor::UpperLeft;
    auto rects = row.Arrange(parent, {{50, 40}, {30, 20}});
    ASSERT_EQ(rects.size(), 2u);
    // Padding leaves x 10 to 280 and y 15 to 195. Both children hang from 195, and the second
    // starts at 10 + 50 + 4 = 64.
    EXPECT_EQ(rects[0], (UiRect{{10, 155}, {60, 195}}));
    EXPECT_EQ(rects[1], (UiRect{{64, 175}, {94, 195}}));

    row.childAlignment = TextAnchor::MiddleCenter;  // block of 84 wide in an area 270 wide from x 10
    rects = row.Arrange(parent, {{50, 40}, {30, 20}});
    // Across, (270 - 84) / 2 = 93 is left on each side. Upwards each child is centred by itself in
    // the 180: (180 - 40) / 2 = 70 and (180 - 20) / 2 = 80.
    EXPECT_EQ(rects[0].min, glm::vec2(10 + 93, 15 + 70));
    EXPECT_EQ(rects[1].min, glm::vec2(10 + 93 + 54, 15 + 80));
}

TEST(LayoutGroupTest, VerticalColumnsRunTopToBottom) {
    engine::VerticalLayoutGroup column;
    column.spacing = 10;
    column.childAlignment = TextAnchor::LowerRight;
    auto rects = column.Arrange(parent, {{100, 30}, {50, 40}});
    ASSERT_EQ(rects.size(), 2u);
    // The column is 30 + 10 + 40 = 80 tall and sits at the bottom, so the first child ends at 80;
    // each child is set against the right edge by its own width.
    EXPECT_EQ(rects[0], (UiRect{{200, 50}, {300, 80}}));
    EXPECT_EQ(rects[1], (UiRect{{250, 0}, {300, 40}}));
}

TEST(LayoutGroupTest, GridsFillRowsWithAsManyColumnsAsFit) {
    engine::GridLayoutGroup grid;
    grid.cellSize = {90, 50};
    grid.spacing = {15, 10};
    // 3 × 90 + 2 × 15 is exactly 300, so an exact fit must count as fitting. The children's own
    // 1×1 sizes give way to the cell size.
    auto rects = grid.Arrange(parent, std::vector<glm::vec2>(4, {1, 1}));  // 3 fit in 300
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0], (UiRect{{0, 150}, {90, 200}}));
    EXPECT_EQ(rects[2], (UiRect{{210, 150}, {300, 200}}));
    EXPECT_EQ(rects[3], (UiRect{{0, 90}, {90, 140}}));

    // A set column count overrides the fit, so the third cell wraps to the second row at 200 - 50
    // - 10 - 50 = 90.
    grid.columns = 2;
    rects = grid.Arrange(parent, std::vector<glm::vec2>(3, {1, 1}));
    EXPECT_EQ(rects[2].min, glm::vec2(0, 90));
}

TEST_F(UiTest, AGroupPlacesOnlyActiveChildrenAndTheirTransformsStillMoveThem) {
    engine::GameObject& bar = Element("Bar", nullptr, {0, 0}, {300, 100});
    bar.AddComponent<engine::HorizontalLayoutGroup>().spacing = 10;
    engine::GameObject& first = Element("First", &bar, {999, 999}, {50, 100});  // its own position is ignored
    // Takes neither width nor spacing; otherwise Second would start further right than 50 + 10
    // from the bar's left edge.
    Element("Off", &bar).SetActive(false);
    engine::GameObject& second = Element("Second", &bar, {0, 0}, {60, 100});
    second.GetTransform().SetLocalPosition({0, 7, 0});

    ExpectNear(ScreenRect(first).min, {540 - 150, 960 - 50}, "first");
    ExpectNear(ScreenRect(second).min, {540 - 150 + 60, 960 - 50 + 7}, "second, nudged up by its transform");
}

}  // namespace
