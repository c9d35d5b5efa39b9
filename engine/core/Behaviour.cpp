/*
 * Connects a behaviour to its scene's frame passes and to the engine's routine scheduler.
 * Component's activation logic calls Activated, Deactivated and LeftHierarchy, which join the
 * scene, leave it and stop the routines. Disabling alone leaves the passes but keeps routines
 * running.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

Behaviour::~Behaviour() {
    StopAllRoutines();
    // Covers a behaviour destroyed while still joined, which would leave the scene pointing at
    // freed memory. The game object and scene must still exist here.
    if (joined) GetGameObject().GetScene().Leave(*this);
}

void Behaviour::Activated() { GetGameObject().GetScene().Join(*this); }

void Behaviour::Deactivated() { GetGameObject().GetScene().Leave(*this); }

void Behaviour::LeavePass(Pass pass) { GetGameObject().GetScene().LeavePass(*this, pass); }

void Behaviour::LeftHierarchy() { StopAllRoutines(); }

void Behaviour::RunStart() {
    // Both flags change before the hook, so HasStarted() is already true inside Start.
    started = true;
    startQueued = false;
    Start();
}

void Behaviour::StartRoutine(Routine routine) {
    // An inactive object has already had its LeftHierarchy call, so a routine started now would
    // miss that stop.
    if (!GetGameObject().IsActiveInHierarchy()) {
        Log::Warning("StartRoutine: '{}' is not active; the routine does not run", GetName());
        return;
    }
    Engine::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    // Stopping a routine may run destructors that touch this list, so empty it first.
    std::vector<std::shared_ptr<RoutineState>> stopping;
    stopping.swap(routines);
    for (const auto& state : stopping) RoutineScheduler::Stop(*state);
}

int Behaviour::RunningRoutineCount() const { return static_cast<int>(routines.size()); }

void Behaviour::Invoke(const std::string& method, float seconds) {
    Engine::Current().Routines().Invoke(*this, method, seconds);
}

void Behaviour::CancelInvoke() { Engine::Current().Routines().CancelInvokes(*this); }

bool Behaviour::IsInvoking() const { return Engine::Current().Routines().IsInvoking(*this); }

}  // namespace engine
