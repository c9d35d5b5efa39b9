#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Type.h"
#include "game/world/BounceType.h"

// A road obstacle that shudders when the truck rams it or a bullet strikes it, the bigger the
// harder. Only one obstacle shakes at a time in the whole game.
class Obstacle : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Obstacle>& type);

    static inline bool shaking = false;

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnDisable() override;

private:
    void Shake(engine::Transform& obj);

    BounceType bType = BounceType::Small;
    std::int32_t shakeAmount = 10;  // the shake's vibrato
    bool ownsShake = false;         // this obstacle's shake is the one running
};
