#pragma once

namespace engine {

// Adds "audio" to every state dump: the volume, the mute switch, every sound asked for in order
// ("played", loops marked) and the loops playing now, so that a `horde sim` run shows what was heard.
void AddAudioDumpSection();

}  // namespace engine
