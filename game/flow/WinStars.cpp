/*
 * Turns the state of the level into a star count each time the component is enabled, hands that
 * count to the best-rating record and then animates the row of images from it. The count is held
 * in a field that the animation reads, so rating has to come first.
 */
#include "game/flow/WinStars.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "game/flow/BestStars.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/player/TruckHealthBar.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kBetweenStars = 0.25f;

}  // namespace

void WinStars::Reflect(engine::Type<WinStars>& type) {
    type.Field("rule", &WinStars::rule)
        .Field("health", &WinStars::health)
        .Field("logik", &WinStars::logik)
        .Field("stars", &WinStars::stars)
        .Field("earnedColor", &WinStars::earnedColor)
        .Field("dimColor", &WinStars::dimColor)
        .Field("firstDelay", &WinStars::firstDelay)
        .Field("popSeconds", &WinStars::popSeconds)
        .Field("earned", &WinStars::earned);
}

// The panel opens once, on the win: the rating is taken and kept then, before any button leads on.
void WinStars::OnEnable() {
    earned = Rate();
    BestStars::Keep(LevelManager::_numberOfLevel, earned);
    PopIn();
}

int WinStars::Rate() const {
    const float budgetLeft = health ? health->Fraction() : 0.0f;
    switch (rule) {
        case StarRule::Sniper: return StarRating::Sniper(SpawnManager::alivedCityzens, SpawnManager::spawnedCityzens);
        case StarRule::Boss: return StarRating::Boss(budgetLeft);
        case StarRule::Street:
        default: {
            // An empty task list counts as met, since all_of holds on an empty range; with no
            // logik the tasks count as unmet.
            const bool tasksMet = logik && std::ranges::all_of(logik->tasks, &LevelTasks::IsEmpty);
            return StarRating::Street(tasksMet, budgetLeft);
        }
    }
}

void WinStars::PopIn() {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        engine::Image& star = *stars[i];
        star.color = static_cast<int>(i) < earned ? earnedColor : dimColor;
        engine::Transform& place = star.GetTransform();
        // A pop still running from an earlier opening would go on changing the scale after the
        // reset to zero.
        engine::Tween::Kill(place);
        place.SetLocalScale(glm::vec3(0.0f));
        // With the default timings the third star starts at 1.0 + 0.25 * 2 = 1.5 seconds; an unset
        // entry still uses up its turn.
        engine::Tween::Scale(place, 1.0f, popSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(firstDelay + kBetweenStars * static_cast<float>(i));
    }
}
