/*
 * Joins the navigation system while enabled and passes requests on to it; the system sets and
 * clears `navigation`, and without it the calls only store values or return zero.
 */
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

void NavAgent::OnEnable() {
    if (auto* system = Engine::Current().GetSystem<NavigationSystem>()) system->Join(*this);
}

void NavAgent::OnDisable() {
    if (navigation) navigation->Leave(*this);
}

// A point set before joining is kept, and steering starts when the system places the agent.
void NavAgent::SetDestination(const glm::vec3& point) {
    destination = point;
    hasDestination = true;
    if (navigation) navigation->Steer(*this);
}

// Stopping keeps the destination, so clearing the flag heads there again.
void NavAgent::SetStopped(bool value) {
    stopped = value;
    if (navigation) navigation->Steer(*this);
}

// Zero also means no destination or no place in the crowd, not just arrival.
float NavAgent::GetRemainingDistance() const { return navigation ? navigation->RemainingDistance(*this) : 0.0f; }

glm::vec3 NavAgent::GetVelocity() const { return navigation ? navigation->Velocity(*this) : glm::vec3(0.0f); }

}  // namespace engine
