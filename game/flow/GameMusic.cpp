/*
 * Uses the scene's build index as the position in `tracks` and hands the sound found there to the
 * audio.
 */
#include "game/flow/GameMusic.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void GameMusic::OnEnable() {
    const int index = GetGameObject().GetScene().GetBuildIndex();
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    if (index < 0 || static_cast<std::size_t>(index) >= tracks.size() || tracks[static_cast<std::size_t>(index)].empty()) return;
    std::shared_ptr<const engine::Sound> track;
    if (auto fault = engine::Sound::Find(tracks[static_cast<std::size_t>(index)], track)) engine::Log::Error("{}", *fault);
    else engine::Audio::Current().PlayMusic(*track);
}
