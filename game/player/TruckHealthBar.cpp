#include "game/player/TruckHealthBar.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/player/PlayerTruck.h"

void TruckHealthBar::Reflect(engine::Type<TruckHealthBar>& type) {
    type.Field("truck", &TruckHealthBar::truck)
        .Field("fill", &TruckHealthBar::fill)
        .Field("flashColor", &TruckHealthBar::flashColor)
        .Field("flashSeconds", &TruckHealthBar::flashSeconds)
        .Field("fullBudget", &TruckHealthBar::fullBudget)
        .Field("shownBudget", &TruckHealthBar::shownBudget);
}

// The level's ramp has set the budget by the time anything's first frame runs.
void TruckHealthBar::Start() {
    if (fill) barColor = fill->color;
    fullBudget = shownBudget = truck ? truck->shootsToKill : 0;
    Show(shownBudget);
}

void TruckHealthBar::Update() {
    if (!truck || truck->shootsToKill == shownBudget) return;
    const bool lost = truck->shootsToKill < shownBudget;
    Show(truck->shootsToKill);
    if (lost) Flash();
}

float TruckHealthBar::Fraction() const {
    if (fullBudget <= 0) return 0.0f;
    return std::clamp(static_cast<float>(shownBudget) / static_cast<float>(fullBudget), 0.0f, 1.0f);
}

// A budget that grows (armour fitted as the level starts, whichever first frame runs first) makes
// a fuller bar: the bar measures from the most the truck has had.
void TruckHealthBar::Show(int budget) {
    shownBudget = budget;
    fullBudget = std::max(fullBudget, budget);
    if (fill) fill->fillAmount = Fraction();
}

void TruckHealthBar::Flash() {
    if (!fill) return;
    engine::Tween::Kill(*fill);
    fill->color = flashColor;
    engine::TweenColor(*fill, barColor, flashSeconds);
}
