#include "engine/input/InputSystem.h"

#include "engine/input/ScriptedInput.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<InputBackend> inputBackend)
    : backend(inputBackend ? std::move(inputBackend) : std::make_unique<ScriptedInput>()) {}

}  // namespace engine
