#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/render/BrokenGlassEffect.h"
#include "engine/tween/TweenAnimation.h"

// The closing shot of a won level: the finish camera drops to its parent's height, tips over
// onto its side with the lens cracked, and the win screen opens while it is still falling over.
class CameraBroke : public engine::Behaviour {
public:
    static void Reflect(engine::Type<CameraBroke>& type);

    engine::Ref<engine::BrokenGlassEffect> glass;  // off until the fall
    engine::Ref<engine::TweenAnimation> anims;     // the camera's own idle motion, stopped by the fall

    void MoveDown();
    void Broke();

private:
    engine::Routine Fall();
};
