#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "engine/input/InputBackend.h"

namespace engine {

// Samples the backend at the start of each frame; game code reads the result through Input.
class InputSystem : public System {
public:
    // Without a backend the input is scripted (headless runs).
    explicit InputSystem(std::unique_ptr<InputBackend> inputBackend = nullptr);

    void SampleInput() override { frame = backend->Sample(); }

    const InputFrame& Frame() const { return frame; }
    template <class B>
    B* BackendAs() const { return dynamic_cast<B*>(backend.get()); }

    // True the first time a name is asked for here, so a wrong name is reported once per run.
    bool FirstAskFor(std::string_view axisName) { return askedAxes.emplace(axisName).second; }

private:
    std::unique_ptr<InputBackend> backend;
    std::set<std::string, std::less<>> askedAxes;
    InputFrame frame;
};

}  // namespace engine
