#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/System.h"
#include "engine/input/InputBackend.h"

namespace engine {

// Samples the backend at the start of each frame; game code reads the result through Input.
class InputSystem : public System {
public:
    // Without a backend the input is scripted (headless runs).
    explicit InputSystem(std::unique_ptr<InputBackend> inputBackend = nullptr);

    void SampleInput() override;
    void FixedStepEnded() override;

    // What game code sees: the sample, less the pointer while it is held back for the UI.
    const InputFrame& Frame() const { return gameFrame; }
    // What the UI sees: always the whole sample.
    const InputFrame& UiFrame() const { return frame; }
    // The game's pointer motion that no physics step has had yet (Input::GetAxis in a step), and
    // whether the pointer was held in any of the frames it comes from or is held now.
    glm::vec2 MotionForStep() const { return motionForStep; }
    bool HeldForStep() const { return heldForStep; }

    // While a menu covers the game, only the UI gets the pointer: game code reads it as up and
    // still (a pointer held when this starts is released for it) and keys still come through.
    void HoldPointerForUi(bool held) { pointerForUiOnly = held; }
    bool PointerHeldForUi() const { return pointerForUiOnly; }

    // Multiplies the motion axes: the player's drag sensitivity.
    float axisSensitivity = 1.0f;
    template <class B>
    B* BackendAs() const { return dynamic_cast<B*>(backend.get()); }

    // True the first time a name is asked for here, so a wrong name is reported once per run.
    bool FirstAskFor(std::string_view axisName) { return askedAxes.emplace(axisName).second; }

private:
    std::unique_ptr<InputBackend> backend;
    std::set<std::string, std::less<>> askedAxes;
    InputFrame frame;
    InputFrame gameFrame;
    glm::vec2 motionForStep{0.0f};
    bool heldForStep = false;
    bool pointerForUiOnly = false;
};

}  // namespace engine
