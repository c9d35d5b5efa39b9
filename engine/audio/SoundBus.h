#pragma once

namespace engine {

// Where a sound is summed: the world's sounds fall silent when a result panel opens and fade when
// the scene changes, the interface's (clicks, the result stings) go on, and the music has its own
// volume.
enum class SoundBus { World, Interface, Music };

inline constexpr int kSoundBuses = 3;

}  // namespace engine
