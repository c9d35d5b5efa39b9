#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Type.h"
#include "engine/tween/PathAnimation.h"

// Carries the player along the start path and halts it once, briefly, shortly after the start.
// A body on the path is the path's to move until the path ends; its own driving then takes it on
// from where the path left it.
class StartingMovingPlayer : public engine::Behaviour {
public:
    static void Reflect(engine::Type<StartingMovingPlayer>& type);

    engine::Ref<engine::PathAnimation> path;

    void Start() override;

private:
    engine::Routine Halt();

    engine::Ref<engine::Rigidbody> carried;
};
