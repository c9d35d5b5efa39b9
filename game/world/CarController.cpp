/*
 * Ties the engine sound to the car being enabled and turns the car into a wreck. DeadRotate relies
 * on OnEnable having fetched the body it pushes, and it updates the kill count and car list shared
 * through SpawnManager.
 */
#include "game/world/CarController.h"

#include <algorithm>

#include "engine/physics/ForceMode.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kWreckStaysSeconds = 7.0f;

}  // namespace

void CarController::Reflect(engine::Type<CarController>& type) {
    type.Base<Cars::Car>()
        .Field("drift_angle", &CarController::drift_angle)
        .Field("rotate_angle", &CarController::rotate_angle)
        .Field("force", &CarController::force)
        .Field("rb", &CarController::rb)
        .Field("cc", &CarController::cc)
        .Method("DeadRotate", &CarController::DeadRotate);
}

void CarController::OnEnable() {
    rb = GetComponent<engine::Rigidbody>();
    GetLogikComponent();
    engineSound.Start();
}

void CarController::OnDisable() { engineSound.Stop(); }

void CarController::DeadRotate() {
    cc->SetEnabled(false);
    engineSound.Stop();
    wreckSound.Play();
    DisableObj(kWreckStaysSeconds);
    ++SpawnManager::killedCars;
    LeaveCarList();
    // The push acts at the body's position, so it also spins the car if the centre of mass lies
    // elsewhere.
    rb->AddForceAtPosition({0.0f, force, -force}, rb->GetPosition(), engine::ForceMode::Force);
}

// Matches by object identity; a car already off the list changes nothing, so repeated calls do no
// harm.
void CarController::LeaveCarList() {
    std::erase_if(SpawnManager::cars, [this](const engine::Ref<engine::GameObject>& car) { return car.Get() == &GetGameObject(); });
}
