#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavAgent::Reflect(Type<NavAgent>& type) {
    type.Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .Field("destination", &NavAgent::destination)
        .Field("isStopped", &NavAgent::stopped)
        .Method("SetDestination", &NavAgent::SetDestination);
}

NavigationSystem* NavAgent::System() const { return Engine::Current().GetSystem<NavigationSystem>(); }

void NavAgent::OnEnable() {
    if (NavigationSystem* system = System()) system->Join(*this);
}

void NavAgent::OnDisable() {
    if (NavigationSystem* system = System()) system->Leave(*this);
}

void NavAgent::SetDestination(const glm::vec3& point) {
    destination = point;
    hasDestination = true;
    if (NavigationSystem* system = System()) system->Steer(*this);
}

void NavAgent::SetStopped(bool value) {
    stopped = value;
    if (NavigationSystem* system = System()) system->Steer(*this);
}

float NavAgent::GetRemainingDistance() const {
    const NavigationSystem* system = System();
    return system ? system->RemainingDistance(*this) : 0.0f;
}

glm::vec3 NavAgent::GetVelocity() const {
    const NavigationSystem* system = System();
    return system ? system->Velocity(*this) : glm::vec3(0.0f);
}

}  // namespace engine
