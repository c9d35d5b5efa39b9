#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"

class Bullet;
class CarCollision;

// An armed bot riding an enemy car: from 2.5 s after it appears it fires twice a second at the
// point 50 units straight ahead of its muzzle, until the shot after which it finds its car dead.
class BotShooting : public engine::Behaviour {
public:
    static void Reflect(engine::Type<BotShooting>& type);

    engine::Ref<engine::Transform> shootPoint;  // the muzzle: where bullets start and which way they fly
    engine::Asset<engine::Template> bullet;
    engine::Ref<CarCollision> car;

    void Start() override;

private:
    engine::Routine Shooting();
    void Fire();

    engine::Ref<Bullet> bul;  // the bullet fired last
};
