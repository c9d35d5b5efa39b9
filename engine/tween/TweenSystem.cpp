/*
 * Holds the engine's tweens and moves them on each frame by scaled or unscaled time. Add appends
 * to the list, the kill calls only flag tweens, and the sweep closing AdvanceTweens removes the
 * dead ones, so a kill from inside a callback never shifts the list under the loop.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace {

// Tweens that are dead but not yet swept are skipped, so the count covers only those this call
// ended.
template <class Match>
int KillWhere(const std::vector<std::shared_ptr<TweenState>>& tweens, Match match) {
    int killed = 0;
    for (const auto& tween : tweens) {
        if (tween->IsAlive() && match(*tween)) {
            tween->Kill();
            ++killed;
        }
    }
    return killed;
}

}  // namespace

TweenSystem* TweenSystem::Current() { return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr; }

void TweenSystem::Add(std::shared_ptr<TweenState> tween) { tweens.push_back(std::move(tween)); }

void TweenSystem::AdvanceTweens() {
    // Callbacks may start tweens; those join from the next frame and must not move the vector
    // under this loop, hence indices over the count at the start.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // This reference survives a callback's Add: the vector may reallocate, but the state stays
        // where its shared pointer points.
        TweenState& tween = *tweens[i];
        tween.Advance(tween.RunsOnRealTime() ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    // A completed tween with autoKill off is still alive, so it stays listed and counted.
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& tween) { return !tween->IsAlive(); });
}

int TweenSystem::Kill(const Object& target) {
    return KillWhere(tweens, [&](const TweenState& tween) { return tween.BelongsTo(target); });
}

int TweenSystem::KillById(const std::string& id) {
    return KillWhere(tweens, [&](const TweenState& tween) { return tween.id == id; });
}

int TweenSystem::KillAll() {
    return KillWhere(tweens, [](const TweenState&) { return true; });
}

int TweenSystem::Count() const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(),
                                          [](const std::shared_ptr<TweenState>& tween) { return tween->IsAlive(); }));
}

}  // namespace engine
