/*
 * Logs each distinct fault text once and holds one fault until it is taken.
 */
#include "engine/assets/AssetFaults.h"

#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Reported {
    std::set<std::string> told;
    Fault first;
};

Reported& State() {
    static Reported reported;
    return reported;
}
}  // namespace

void AssetFaults::Report(const std::string& fault) {
    if (!State().told.insert(fault).second) return;
    Log::Error("{}", fault);
    if (!State().first) State().first = fault;
}

Fault AssetFaults::TakeFirst() {
    Fault first = std::move(State().first);
    // Moving from the slot need not empty it, and Report fills it only when empty.
    State().first.reset();
    return first;
}

}  // namespace engine
