/*
 * Holds at most one loop id, with 0 meaning stopped, so repeated starts and stops do nothing.
 */
#include "engine/audio/SoundLoop.h"

#include "engine/audio/Audio.h"

namespace engine {

void SoundLoop::Start() {
    if (loop) return;
    if (const Sound* playing = sound.Next()) loop = Audio::Current().StartLoop(*playing);
}

void SoundLoop::Stop() {
    if (!loop) return;
    Audio::Current().StopLoop(loop);
    loop = 0;
}

}  // namespace engine
