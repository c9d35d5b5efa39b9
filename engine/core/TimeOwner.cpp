/*
 * Keeps the claims in one sorted map and works out the time scale and the physics step afresh from
 * it after each change, so that a release has no earlier value to restore.
 */
#include "engine/core/TimeOwner.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Highest priority first. A handful of claims at most: a map keeps them sorted without a thought.
std::map<int, float, std::greater<>>& Claims() {
    static std::map<int, float, std::greater<>> claims;
    return claims;
}

// With claims of 0 at priority 10 and 0.5 at priority 5, the scale is 0 and the step 0.02 * 0.5 =
// 0.01.
void Apply() {
    const auto& claims = Claims();
    const auto running = std::ranges::find_if(claims, [](const auto& claim) { return claim.second > 0.0f; });
    Time::timeScale = claims.empty() ? 1.0f : claims.begin()->second;
    Time::fixedDeltaTime = TimeOwner::kNormalStep * (running == claims.end() ? 1.0f : running->second);
}

}  // namespace

void TimeOwner::Claim(int priority, float scale) {
    Claims().insert_or_assign(priority, scale);
    Apply();
}

void TimeOwner::Release(int priority) {
    Claims().erase(priority);
    Apply();
}

std::optional<float> TimeOwner::ClaimOf(int priority) {
    const auto found = Claims().find(priority);
    return found == Claims().end() ? std::nullopt : std::optional<float>(found->second);
}

void TimeOwner::Reset() {
    Claims().clear();
    Apply();
}

}  // namespace engine
