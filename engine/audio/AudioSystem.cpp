/*
 * Passes frames and scene changes to the current Audio; unscaled time keeps fades moving during a
 * pause.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::Render() { Audio::Current().Advance(Time::unscaledDeltaTime, Time::timeScale); }

void AudioSystem::SceneActivated(Scene& /*scene*/) { Audio::Current().SceneChanged(); }

}  // namespace engine
