#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::Animate() {
    // A stop action may switch off or destroy systems; the visit skips those it has not reached.
    ForEachObjectOfType<ParticleSystem>([](ParticleSystem& system) { system.Simulate(Time::deltaTime); });
}

}  // namespace engine
