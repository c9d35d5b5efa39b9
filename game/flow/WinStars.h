#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "game/flow/StarRating.h"

class LevelLogik;
class TruckHealthBar;

// The stars of the win panel: when the panel opens, the level is rated by its kind's rule, the
// rating is kept as the level's best if it beats it, and the stars pop in one after another,
// those not earned left dim.
class WinStars : public engine::Behaviour {
public:
    static void Reflect(engine::Type<WinStars>& type);

    StarRule rule = StarRule::Street;
    engine::Ref<TruckHealthBar> health;  // the street's and the boss's
    engine::Ref<LevelLogik> logik;       // the street's tasks
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Color earnedColor{1.0f, 0.82f, 0.25f, 1.0f};
    engine::Color dimColor{1.0f, 1.0f, 1.0f, 0.22f};
    float firstDelay = 1.0f;  // seconds after the panel opens, as its tally slides up
    float popSeconds = 0.35f;

    void OnEnable() override;
    int Rate() const;

private:
    void PopIn();

    int earned = 0;
};
