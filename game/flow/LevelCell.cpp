/*
 * Paints one cell from the values passed to Show, looking nothing up itself; plate, number or star
 * references that are unset are skipped.
 */
#include "game/flow/LevelCell.h"

#include <string>

void LevelCell::Reflect(engine::Type<LevelCell>& type) {
    type.Field("plate", &LevelCell::plate)
        .Field("number", &LevelCell::number)
        .Field("stars", &LevelCell::stars)
        .Field("currentColor", &LevelCell::currentColor)
        .Field("otherColor", &LevelCell::otherColor)
        .Field("earnedColor", &LevelCell::earnedColor)
        .Field("dimColor", &LevelCell::dimColor)
        .Field("level", &LevelCell::level);
}

void LevelCell::Show(int shownLevel, int bestStars, bool current) {
    level = shownLevel;
    if (plate) plate->color = current ? currentColor : otherColor;
    if (number) number->text = std::to_string(shownLevel);
    // Stars fill from the front of the list: with `bestStars` 2 and three images, the first two
    // are earned and the third is dim.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->color = static_cast<int>(i) < bestStars ? earnedColor : dimColor;
}
