#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A component with an enabled switch, per-frame hooks, routines and delayed calls by name.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    void SetEnabled(bool value) { SetEnabledFlag(value); }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}

    // Runs the routine at once until its first wait; it stops when this object leaves the
    // active hierarchy or this behaviour is removed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    int RunningRoutineCount() const;

    // Calls the registered method `method` of this behaviour after `seconds` of game time.
    void Invoke(const std::string& method, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

    bool HasStarted() const { return started; }

private:
    friend class Scene;
    friend class RoutineScheduler;

    void Activated() override;
    void Deactivated() override;
    void LeftHierarchy() override;
    void RunStart();

    std::vector<std::shared_ptr<struct RoutineState>> routines;
    bool started = false;
    bool startQueued = false;
    int updateSlot = -1;
};

}  // namespace engine
