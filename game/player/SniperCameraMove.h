#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"
#include "engine/render/NightVisionEffect.h"
#include "game/enemies/Bullet.h"

// The rifle scope of the sniper game, on its camera. The drag turns the view within the bounds of
// the group on show; the rifle fires by itself whenever the centre of the view rests on something
// shootable, one real bullet at a time from a magazine that reloads after a pause. Half of the
// loads are played at night, through night vision.
class SniperCameraMove : public engine::Behaviour {
public:
    static void Reflect(engine::Type<SniperCameraMove>& type);

    glm::vec3 dir{0.0f};  // the turn of this physics step
    float mouseMoveSpeed = 25.0f;
    // World pitch and yaw limits in degrees, as the engine reads angles back (0 to 360); the
    // spawner sets them for each group.
    float maxX = 0.0f;
    float minX = 0.0f;
    float maxY = 0.0f;
    float minY = 0.0f;
    engine::Ref<engine::NightVisionEffect> nightVision;  // off until a night load
    engine::Ref<engine::GameObject> _light;              // off in a night load
    int countOfBullets = 10;
    engine::Asset<engine::Template> bullet;
    std::vector<engine::Ref<engine::Transform>> bulletHolder;  // the first one holds the magazine
    std::vector<engine::Ref<Bullet>> bullets;                  // the current magazine
    int currentBullet = 0;
    float timeBetweenShoots = 0.1f;  // game seconds after a shot before the next bullet is ready
    float reloadTime = 0.5f;
    float sightRest = 0.5f;  // game seconds after a shot before the sight looks again: the rifle's pace
    engine::LayerMask mask;  // what a shot can hit
    bool canShoot = true;

    void Start() override;
    void Reload();

private:
    engine::Routine MoveSniperRoutine();
    engine::Routine ShootingRoitune();
    engine::Routine InstanceRoutine();

    // The first setting the rifle cannot work without, or nothing.
    engine::Fault SetupFault() const;
    bool TryShot();
};
