#pragma once

#include <array>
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

    // A behaviour that leaves one of these three as it is drops out of that pass of the frame the
    // first time it is called, so that crowds of behaviours without one cost nothing each frame.
    virtual void Start() {}
    virtual void FixedUpdate() { LeavePass(kFixedPass); }
    virtual void Update() { LeavePass(kUpdatePass); }
    virtual void LateUpdate() { LeavePass(kLatePass); }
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

    enum Pass : int { kFixedPass, kUpdatePass, kLatePass, kPassCount };
    void LeavePass(Pass pass);

    void Activated() override;
    void Deactivated() override;
    void LeftHierarchy() override;
    void RunStart();

    std::vector<std::shared_ptr<struct RoutineState>> routines;
    bool started = false;
    bool startQueued = false;
    bool joined = false;                                 // in the scene's passes while active and enabled
    std::array<int, kPassCount> passSlots{-1, -1, -1};  // where in each pass, or -1 once it left it
};

}  // namespace engine
