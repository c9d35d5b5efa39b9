/*
 * Keeps two frames from each sample, the whole one for the UI and one for the game, and gathers
 * the game's motion until a physics step ends.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/ScriptedInput.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<InputBackend> inputBackend)
    : backend(inputBackend ? std::move(inputBackend) : std::make_unique<ScriptedInput>()) {}

void InputSystem::SampleInput() {
    frame = backend->Sample();
    if (!pointerForUiOnly) {
        gameFrame = frame;
        motionForStep += gameFrame.motion;
        heldForStep = heldForStep || gameFrame.held;
        return;
    }
    InputFrame held;
    // Reads the previous game frame before it is replaced, so the release is reported in one
    // sample only.
    held.released = gameFrame.held;  // so that nothing of the game goes on believing it is pressed
    held.position = frame.position;
    held.keysPressed = frame.keysPressed;
    gameFrame = std::move(held);
}

void InputSystem::FixedStepEnded() {
    motionForStep = glm::vec2(0.0f);
    heldForStep = gameFrame.held;
}

}  // namespace engine
