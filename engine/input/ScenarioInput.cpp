#include "engine/input/ScenarioInput.h"

#include "engine/assets/ScenarioServices.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

void ServeScenarioInput() {
    ScenarioServices::Instance().pointer = [](Engine& engine) -> ScriptedPointer* {
        InputSystem* input = engine.GetSystem<InputSystem>();
        if (!input) input = &engine.AddSystem<InputSystem>();
        return input->BackendAs<ScriptedInput>();
    };
}

}  // namespace engine
