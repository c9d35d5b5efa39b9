/*
 * Checks which run of levels a five-cell strip shows and how it paints the cells. FirstShown is
 * tested directly on numbers, while the painting test stores best stars, sets the static current
 * level and lets the strip fill its cells on activation. Each test works in its own folder through
 * the local services.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/LocalServices.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/BestStars.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStrip.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

// A strip of five cells, each a plate with its number and three stars.
class LevelStripTest : public testing_support::EngineTest {
protected:
    LevelStripTest() {
        RegisterGameTypes();
        engine::OpenLocalServices(folder.path);
        auto& root = Create("strip");
        // The strip stays inactive while its cells are wired, so it does not fill itself before
        // Show has set the level.
        root.SetActive(false);
        strip = &root.AddComponent<LevelStrip>();
        for (int i = 0; i < 5; ++i) {
            auto& cellObject = Create("cell" + std::to_string(i), &root.GetTransform());
            auto& cell = cellObject.AddComponent<LevelCell>();
            cell.plate = &cellObject.AddComponent<engine::Image>();
            cell.number = &Create("number", &cellObject.GetTransform()).AddComponent<engine::Label>();
            for (int k = 0; k < 3; ++k) cell.stars.emplace_back(&Create("star", &cellObject.GetTransform()).AddComponent<engine::Image>());
            strip->cells.emplace_back(&cell);
        }
    }
    void Show(int current) {
        LevelManager::_numberOfLevel = current;
        strip->GetGameObject().SetActive(true);
        engine.Step();
    }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> numbers;
        for (const auto& cell : strip->cells) numbers.push_back(cell->number->text);
        return numbers;
    }
    int LitStars(std::size_t cell) const {
        int lit = 0;
        // A star counts as lit only when its colour equals the cell's earnedColor exactly; each
        // match adds one.
        for (const auto& star : strip->cells[cell]->stars) lit += star->color == strip->cells[cell]->earnedColor;
        return lit;
    }

    TempDirectory folder;
    LevelStrip* strip;
};

TEST_F(LevelStripTest, CentresTheLevelToPlayAsFarAsLevelOneAllows) {
    // The current level sits in the third cell, so 4 gives 4 - 2 = 2, while 1 and 2 are held at 1.
    const std::vector<std::pair<int, int>> firstByCurrent = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {40, 38}};
    for (const auto& [current, first] : firstByCurrent) EXPECT_EQ(strip->FirstShown(current), first) << current;
    const int top = std::numeric_limits<int>::max();
    EXPECT_EQ(strip->FirstShown(top), top - 4);  // never a level past the counter's top
}

TEST_F(LevelStripTest, ShowsEachLevelsBestStarsAndLightsTheOneToPlay) {
    BestStars::Keep(4, 2);
    BestStars::Keep(5, 3);
    Show(6);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"4", "5", "6", "7", "8"}));
    EXPECT_EQ(LitStars(0), 2);
    EXPECT_EQ(LitStars(1), 3);
    EXPECT_EQ(LitStars(2), 0);
    // The strip starts at 4, so level 6 falls in cell 2, and no other cell may have currentColor.
    for (std::size_t cell = 0; cell < 5; ++cell)
        EXPECT_EQ(strip->cells[cell]->plate->color == strip->cells[cell]->currentColor, cell == 2) << cell;
}

}  // namespace
