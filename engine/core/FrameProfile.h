#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class System;

// Where the frames' time went, summed over every frame since it was attached or cleared: the
// behaviours' hooks, the routines, the end of the frame, and each system's own passes. The engine
// reads the clock only while a profile is attached (Engine::AttachProfile), so frames that nobody
// watches pay one test of a pointer per pass.
class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    // The engine's own passes. Hooks: pending starts, FixedUpdate, Update and LateUpdate. Routines:
    // resumed routines and delayed calls. EndOfFrame: deferred destruction and scene changes.
    // Trigger and collision callbacks run inside the physics system's step and count there.
    enum class Pass { Hooks, Routines, EndOfFrame };

    void Add(Pass pass, Clock::duration spent);
    void Add(const System& system, Clock::duration spent);
    void Clear();

    double Seconds(Pass pass) const;
    double Seconds(const System& system) const;  // 0 for a system that never ran while attached

private:
    std::array<Clock::duration, 3> passes{};
    std::vector<std::pair<const System*, Clock::duration>> systems;  // the few systems of an engine
};

}  // namespace engine
