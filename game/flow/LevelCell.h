#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// One level on the start screen's strip: its number on a plate, lit for the level to be played,
// and under it the best stars it has been won with.
class LevelCell : public engine::Behaviour {
public:
    static void Reflect(engine::Type<LevelCell>& type);

    engine::Ref<engine::Image> plate;
    engine::Ref<engine::Label> number;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Color currentColor{0.95f, 0.57f, 0.23f, 1.0f};
    engine::Color otherColor{0.04f, 0.05f, 0.09f, 0.6f};
    engine::Color earnedColor{1.0f, 0.82f, 0.25f, 1.0f};
    engine::Color dimColor{1.0f, 1.0f, 1.0f, 0.2f};

    void Show(int level, int bestStars, bool current);

private:
    int level = 0;  // the level shown, for dumps
};
