/*
 * Registers a callback that builds the section from the current Audio when it is called, not when
 * it is registered. "played" is an empty array for a backend that keeps no requests.
 */
#include "engine/audio/AudioDumpSection.h"

#include "engine/audio/Audio.h"
#include "engine/reflect/Codec.h"
#include "engine/sim/StateDump.h"

namespace engine {

void AddAudioDumpSection() {
    StateDump::AddSection("audio", [] {
        const Audio& audio = Audio::Current();
        Json played = Json::array();
        for (const SoundRequest& request : audio.Requests()) played.push_back(request.loop ? request.name + " (loop)" : request.name);
        return Json{{"volume", FloatJson(audio.Volume())}, {"muted", audio.Muted()}, {"played", played}, {"looping", audio.Looping()}};
    });
}

}  // namespace engine
