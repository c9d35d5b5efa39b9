/*
 * Registers a callback that turns the current Audio's state into JSON. It captures nothing and
 * looks the service up whenever it runs, so it reports the backend in place at that moment.
 */
#include "engine/audio/AudioDumpSection.h"

#include "engine/audio/Audio.h"
#include "engine/reflect/Codec.h"
#include "engine/sim/StateDump.h"

namespace engine {

void AddAudioDumpSection() {
    StateDump::AddSection("audio", [] {
        const Audio& audio = Audio::Current();
        // Starting from an array makes an empty list come out as [] instead of null.
        Json played = Json::array();
        for (const SoundRequest& request : audio.Requests()) played.push_back(request.loop ? request.name + " (loop)" : request.name);
        Json music = Json::array();
        for (const MusicTrack& track : audio.Music()) music.push_back({{"track", track.name}, {"gain", FloatJson(track.gain)}});
        return Json{{"volume", FloatJson(audio.Volume())},
                    {"musicVolume", FloatJson(audio.MusicVolume())},
                    {"muted", audio.Muted()},
                    {"worldSilenced", audio.WorldSilenced()},
                    {"played", played},
                    {"looping", audio.Looping()},
                    {"music", music}};
    });
}

}  // namespace engine
