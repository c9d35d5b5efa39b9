#pragma once

#include <memory>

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
    InputBackend& Backend() const { return *backend; }
    template <class B>
    B* BackendAs() const { return dynamic_cast<B*>(backend.get()); }

private:
    std::unique_ptr<InputBackend> backend;
    InputFrame frame;
};

}  // namespace engine
