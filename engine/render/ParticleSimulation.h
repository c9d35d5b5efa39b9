#pragma once

#include "engine/core/System.h"

namespace engine {

// Moves every particle system of the active scene once a frame, after the animations: with a
// window or without one, so headless runs see the same particles.
class ParticleSimulation : public System {
public:
    void Animate() override;
};

}  // namespace engine
