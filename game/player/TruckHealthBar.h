#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"

class PlayerTruck;

// The truck's hit budget as a bar on the HUD: full at the level's budget, emptied hit by hit, and
// flashed at every loss so that the eye catches the hit. It keeps the last budget it saw once the
// truck has gone (wrecked, or taken over by the finish), which the result screen rates.
class TruckHealthBar : public engine::Behaviour {
public:
    static void Reflect(engine::Type<TruckHealthBar>& type);

    engine::Ref<PlayerTruck> truck;
    engine::Ref<engine::Image> fill;               // filled horizontally by the share of the budget left
    engine::Color flashColor = engine::Color::White();
    float flashSeconds = 0.35f;

    void Start() override;
    void Update() override;
    // The share of the level's budget left, from 0 to 1.
    float Fraction() const;

private:
    void Show(int budget);
    void Flash();

    int fullBudget = 0;    // the most the truck has had this level
    int shownBudget = 0;   // what the bar shows
    engine::Color barColor;  // the fill's own colour, flashed away from and back to
};
