#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::Animate() {
    // A stop action may destroy or switch off objects, so the list is taken first and held by Refs.
    std::vector<Ref<ParticleSystem>> running;
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) running.emplace_back(system);
    for (const Ref<ParticleSystem>& system : running)
        if (system) system->Simulate(Time::deltaTime);
}

}  // namespace engine
