/*
 * Sums frame time into a fixed array indexed by pass and a list keyed by system address, and
 * converts to seconds only when read.
 */
#include "engine/core/FrameProfile.h"

#include <algorithm>

namespace engine {
namespace {

// Converting to a double count keeps the fraction: 1.5 ms reads as 0.0015.
double InSeconds(FrameProfile::Clock::duration spent) { return std::chrono::duration<double>(spent).count(); }

}  // namespace

void FrameProfile::Add(Pass pass, Clock::duration spent) { passes[static_cast<std::size_t>(pass)] += spent; }

void FrameProfile::Add(const System& system, Clock::duration spent) {
    // Matches by address, without touching the system; the first time for a system appends its
    // entry.
    auto found = std::find_if(systems.begin(), systems.end(), [&](const auto& entry) { return entry.first == &system; });
    if (found == systems.end())
        systems.emplace_back(&system, spent);
    else
        found->second += spent;
}

void FrameProfile::Clear() {
    passes.fill({});
    systems.clear();
}

double FrameProfile::Seconds(Pass pass) const { return InSeconds(passes[static_cast<std::size_t>(pass)]); }

double FrameProfile::Seconds(const System& system) const {
    auto found = std::find_if(systems.begin(), systems.end(), [&](const auto& entry) { return entry.first == &system; });
    return found == systems.end() ? 0.0 : InSeconds(found->second);
}

}  // namespace engine
