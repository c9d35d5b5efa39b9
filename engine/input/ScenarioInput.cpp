/*
 * Finds or adds the engine's input system and returns its scripted backend; the cast gives null
 * for another backend.
 */
#include "engine/input/ScenarioInput.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

ScriptedPointer* ScenarioPointer(Engine& engine) {
    InputSystem* input = engine.GetSystem<InputSystem>();
    if (!input) input = &engine.AddSystem<InputSystem>();
    return input->BackendAs<ScriptedInput>();
}

}  // namespace engine
