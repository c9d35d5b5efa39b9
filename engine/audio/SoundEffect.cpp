/*
 * Plays a named sound, or its numbered variants in rotation. Play takes its sound from Next, which
 * resolves the names on first use and then steps through those that loaded. Handles draw their
 * starting turns from one shared counter.
 */
#include "engine/audio/SoundEffect.h"

#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::size_t NextStartingTurn() {
    static std::size_t handles = 0;
    return handles++;
}

// Every zombie has its own handle on the same groans: a broken file is one line, not one per zombie.
void ReportOnce(const std::string& fault) {
    static std::set<std::string> reported;
    if (reported.insert(fault).second) Log::Error("{}", fault);
}
}  // namespace

SoundEffect::SoundEffect(std::string soundName, int variantCount, SoundBus soundBus)
    : name(std::move(soundName)), variants(variantCount), bus(soundBus), turn(NextStartingTurn()) {}

void SoundEffect::Play() {
    if (const Sound* sound = Next()) Audio::Current().Play(*sound, bus);
}

const Sound* SoundEffect::Next() {
    if (!resolved) Resolve();
    if (sounds.empty()) return nullptr;
    // Only loaded variants count: with three, a handle starting at turn 4 plays indices 1, 2, 0.
    return sounds[turn++ % sounds.size()].get();
}

void SoundEffect::Resolve() {
    // Set before the lookups, so failed names are not tried again.
    resolved = true;
    for (int variant = 1; variant <= variants; ++variant) {
        std::shared_ptr<const Sound> sound;
        if (auto fault = Sound::Find(variants == 1 ? name : name + std::to_string(variant), sound)) ReportOnce(*fault);
        else sounds.push_back(std::move(sound));
    }
}

}  // namespace engine
