/*
 * Keeps one loop's handle, where 0 means stopped, so that a repeated Stop does nothing.
 */
#include "engine/audio/SoundLoop.h"

#include "engine/audio/Audio.h"

namespace engine {

void SoundLoop::Start() {
    if (loop) return;
    if (const Sound* playing = sound.Next()) {
        loop = Audio::Current().StartLoop(*playing, sound.Bus());
        // A pitch set while stopped reaches the new loop here.
        if (pitch != 1.0f) Audio::Current().SetLoopPitch(loop, pitch);
    }
}

void SoundLoop::Stop() {
    if (!loop) return;
    Audio::Current().StopLoop(loop);
    loop = 0;
}

void SoundLoop::SetPitch(float newPitch) {
    pitch = newPitch;
    if (loop) Audio::Current().SetLoopPitch(loop, pitch);
}

}  // namespace engine
