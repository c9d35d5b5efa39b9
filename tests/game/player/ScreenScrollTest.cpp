#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/RegisterGameTypes.h"
#include "game/player/ScreenScroll.h"
#include "tests/support/EngineFixture.h"

namespace {

using Cell = std::pair<float, float>;

// A sheet animation on a renderer's shared material, run on 60 frames a second, so that a speed
// of 3 climbs the accumulator by 0.05 a frame.
class ScreenScrollTest : public testing_support::EngineTest {
protected:
    ScreenScrollTest() { RegisterGameTypes(); }

    ScreenScroll& Sheet(float columns, float rows, float speed) {
        auto& object = Create("Sheet");
        object.SetActive(false);
        object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        ScreenScroll& sheet = object.AddComponent<ScreenScroll>();
        sheet.framesCountX = columns;
        sheet.framesCountY = rows;
        sheet.speed = speed;
        object.SetActive(true);
        return sheet;
    }
    // The first `count` cells shown, the starting one included.
    std::vector<Cell> Cells(ScreenScroll& sheet, std::size_t count) {
        engine.Step();
        std::vector<Cell> shown{{sheet.tileX, sheet.tileY}};
        for (int frame = 0; frame < 10000 && shown.size() < count; ++frame) {
            engine.Step();
            if (Cell{sheet.tileX, sheet.tileY} != shown.back()) shown.emplace_back(sheet.tileX, sheet.tileY);
        }
        return shown;
    }

    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
};

TEST_F(ScreenScrollTest, AFourByFourSheetRunsThroughEveryCellAndWraps) {
    ScreenScroll& sheet = Sheet(4, 4, 3);
    const std::vector<Cell> expected = {{0, 0.25f},    {0.25f, 0.25f}, {0.5f, 0.25f}, {0.75f, 0.25f}, {0, 0.5f},
                                        {0.25f, 0.5f}, {0.5f, 0.5f},   {0.75f, 0.5f}, {0, 0.75f},     {0.25f, 0.75f},
                                        {0.5f, 0.75f}, {0.75f, 0.75f}, {0, 0},        {0.25f, 0}};
    EXPECT_EQ(Cells(sheet, expected.size()), expected);
    EXPECT_FLOAT_EQ(material->GetFloat("_ScrollX"), sheet.tileX);
    EXPECT_FLOAT_EQ(material->GetFloat("_ScrollY"), sheet.tileY);
    EXPECT_EQ(material->GetTextureScale(), glm::vec2(0.25f, 0.25f));
}

// A climb from 0 to past 1.1 steps once; one whose per-frame increment carries it from 1 or below
// straight past 1.1 never steps. A negative speed counts by its size.
TEST_F(ScreenScrollTest, ALargePerFrameIncrementSkipsEveryClimb) {
    ScreenScroll& steady = Sheet(4, 4, -3);
    engine.RunFor(2.0);
    EXPECT_GT(steady.tileX + steady.tileY, 0.25f) << "a speed of -3 steps as 3 does";
    ScreenScroll& hasty = Sheet(4, 4, 15);  // 0.25 a frame: 0.9, 1.15, then 0.25 … 1.0, 1.25
    engine.RunFor(2.0);
    EXPECT_FLOAT_EQ(hasty.tileX, 0.0f);
    EXPECT_FLOAT_EQ(hasty.tileY, 0.25f);
}

TEST_F(ScreenScrollTest, NoFramesCountAsOne) {
    ScreenScroll& none = Sheet(0, 0, 3);
    const std::vector<Cell> shown = Cells(none, 3);
    EXPECT_FLOAT_EQ(none.framesCountX, 1.0f);
    EXPECT_FLOAT_EQ(none.tileXStep, 1.0f);
    EXPECT_FLOAT_EQ(none.tileYLastFrame, 0.0f);
    ScreenScroll& one = Sheet(1, 1, 3);
    EXPECT_EQ(Cells(one, 3), shown);
}

TEST_F(ScreenScrollTest, ASingleRowReadsOneUntilTheFirstStepAndNoneFromThenOn) {
    ScreenScroll& row = Sheet(4, 1, 3);
    const std::vector<Cell> expected = {{0, 1}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {0, 0}, {0.25f, 0}};
    EXPECT_EQ(Cells(row, expected.size()), expected);
}

// A third of the sheet added twice reads a hair above the last column's offset; the last column
// is still shown.
TEST_F(ScreenScrollTest, ASheetOfThreeColumnsShowsAllThree) {
    ScreenScroll& sheet = Sheet(3, 1, 3);
    const std::vector<Cell> shown = Cells(sheet, 5);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_NEAR(shown[2].first, 2.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(shown[3].first, 0.0f);
}

}  // namespace
