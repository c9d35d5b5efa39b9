#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/enemies/AnimationController.h"
#include "game/enemies/Bullet.h"
#include "game/player/AimAssist.h"

// The gunner on the truck: while the finger is held off the UI, the drag moves the crosshair, the
// gunner turns towards it and every shot launches a real bullet at whatever the crosshair covers.
// A magazine of bullets is shown as a row of icons and reloads when it is spent; a far head shot
// plays in slow motion behind the bullet.
class Shooting : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Shooting>& type);

    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };

    int countOfBullets = 10;
    engine::Asset<engine::Template> bullet;
    std::vector<engine::Ref<engine::Transform>> bulletHolder;  // the first one holds the magazine
    std::vector<engine::Ref<Bullet>> bullets;                  // the current magazine
    engine::LayerMask mask;                                    // what a shot can hit
    int currentBullet = 0;
    float timeBetweenShoots = 0.1f;  // seconds of game time after a hit before the next bullet is ready
    float reloadTime = 0.5f;
    engine::Ref<AnimationController> controller;  // the gun's raised and lowered poses
    bool canShoot = true;
    // On a canvas, anchored at its bottom-left corner: its position times the canvas's scale is
    // where it is on the screen, in pixels. It moves in the canvas's units, which are those of the
    // motion axes (the reference canvas).
    engine::Ref<engine::Transform> crossHair;
    float maxX = 200.0f;  // bounds of the gunner's local yaw, degrees
    float minX = 160.0f;
    float mouseMoveSpeed = 10.0f;
    glm::vec3 dir{0.0f};  // the crosshair's step of this frame
    bool setOff = true;   // the gun is lowered and the crosshair stays put
    float ZZ = 500.0f;    // turns the crosshair into world points; must leave them in front of the camera
    Ray newRay;           // of the last shot attempt
    std::vector<engine::Ref<engine::Image>> bulletsImage;  // one icon per bullet: white loaded, black spent
    bool slowMo = false;
    engine::Ref<engine::GameObject> slowMoCamera;
    engine::Ref<engine::GameObject> mainCamera;
    float slowDownScale = 0.2f;  // the time scale of a slow motion
    float slowDownLenght = 1.0f;  // real seconds for the time scale to climb back by 1
    glm::vec3 offset{0.0f};       // of the slow-motion camera from the bullet it follows
    engine::Ref<engine::GameObject> reloadImage;
    // Drawn over the street (the crosshair, the magazine, hints): hidden while the bullet camera plays.
    std::vector<engine::Ref<engine::GameObject>> hud;
    engine::LayerMask sceneryMask;  // solid things the bullet camera stays in front of

    void Start() override;

    // Takes the crosshair off the screen and removes the gun for good.
    void DisableComponent();
    void Reload();
    bool IsPointerOverUIObject() const;

private:
    engine::Routine StartShooting();
    engine::Routine MoveCross();
    engine::Routine InstanceRoutine();
    engine::Routine SlowShootRoutine(engine::Ref<engine::Transform> t, glm::vec3 point);
    engine::Routine SlowUpRoutine();

    // The first setting the gun cannot work without, or nothing.
    engine::Fault SetupFault() const;
    // Fires the next bullet if the crosshair covers something; true on a hit.
    bool TryShot();
    bool IsFarHeadShot(const engine::RaycastHit& hit) const;
    void PlaceSlowMoCamera(glm::vec3 followed, glm::vec3 away, glm::vec3 lookAt);
    void ShowHud(bool shown);
    glm::vec3 AssistedStep(glm::vec3 cross, glm::vec3 step);
    glm::vec3 CrossScreenPosition() const;
    // The screen's size in the units of the crosshair's canvas.
    glm::vec2 CanvasScreenSize() const;
    static void SetTimeScale(float scale);

    engine::Ref<engine::Camera> view;        // the main camera's own
    engine::Ref<engine::Canvas> crossCanvas;  // the crosshair's
    AimAssist aimAssist;
    bool timeSlowed = false;                  // from a slow motion's start until normal time is back
    engine::SoundEffect shotSound{"shot"};
    engine::SoundEffect reloadSound{"reload"};
};
