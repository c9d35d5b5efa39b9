#pragma once

namespace engine {

class Engine;
class ScriptedPointer;

// The pointer that `horde sim` scripts drive: the engine's scripted input system, added when the
// engine has no input system yet; null when its input comes from elsewhere.
ScriptedPointer* ScenarioPointer(Engine& engine);

}  // namespace engine
