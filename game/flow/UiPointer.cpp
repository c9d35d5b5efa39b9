/*
 * Passes the hold to the current engine's InputSystem, and does nothing if either is absent.
 */
#include "game/flow/UiPointer.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

void HoldPointerForUi(bool held) {
    if (!engine::Engine::HasCurrent()) return;
    if (auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) input->HoldPointerForUi(held);
}
