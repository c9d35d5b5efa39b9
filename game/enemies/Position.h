#pragma once

#include "engine/anim/StateCallback.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// Attached to one animation state: while it plays, the animated model is pinned to its parent
// and held up by a weightless body; when it ends the parent is put back on the ground and root
// motion takes over again.
class Position : public engine::StateCallback {
public:
    void OnStateEnter(engine::Animator& animator) override;
    void OnStateUpdate(engine::Animator& animator) override;
    void OnStateExit(engine::Animator& animator) override;

private:
    engine::Ref<engine::Rigidbody> rb;  // the body added while the state plays
};
