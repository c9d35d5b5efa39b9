/*
 * Reads and raises star records in the key-value store. Keep compares through Of, so a stored
 * value that cannot be used counts as 0 there too, and a win with at least one star replaces it. A
 * tie writes nothing.
 */
#include "game/flow/BestStars.h"

#include <set>
#include <variant>

#include "engine/core/Log.h"
#include "engine/services/KeyValueStore.h"
#include "game/flow/StarRating.h"

namespace {

// Keys already warned of in this run, so that a start screen drawn again does not say it twice.
std::set<std::string>& WarnedKeys() {
    static std::set<std::string> warned;
    return warned;
}

}  // namespace

std::string BestStars::KeyOf(int level) { return "Stars" + std::to_string(level); }

int BestStars::Of(int level) {
    const std::string key = KeyOf(level);
    const std::optional<engine::KeyValueStore::Value> stored = engine::KeyValueStore::Current().Find(key);
    if (!stored) return 0;
    const int* stars = std::get_if<int>(&*stored);
    if (stars && *stars >= 0 && *stars <= StarRating::kMost) return *stars;
    // insert reports true only for a key not yet in the set, so a second read of the same bad key
    // returns 0 silently.
    if (WarnedKeys().insert(key).second)
        engine::Log::Warning("store: '{}' is {}: read as 0", key, stars ? "outside 0 to 3" : "not an int");
    return 0;
}

bool BestStars::Keep(int level, int stars) {
    if (stars <= Of(level)) return false;
    engine::KeyValueStore::Current().SetInt(KeyOf(level), stars);
    return true;
}
