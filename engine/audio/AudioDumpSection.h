#pragma once

namespace engine {

// Adds "audio" to every state dump: the volumes, the mute switch, every sound asked for in order
// ("played", loops marked), the loops playing now, the music heard with its gains, and whether the
// world is silenced behind a result panel, so that a `horde sim` run shows what was heard.
void AddAudioDumpSection();

}  // namespace engine
