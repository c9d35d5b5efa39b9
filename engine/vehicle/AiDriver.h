#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

class RoadLine;

// Drives a VehicleController along a road: holds a lane, and paces itself to stay level with a
// followed object plus an offset along the road. Disabled, it leaves the controls at rest.
class AiDriver : public Behaviour {
public:
    static void Reflect(Type<AiDriver>& type);

    Ref<VehicleController> controller;  // left empty: the one on this object
    Ref<Transform> target;              // the object to keep pace with
    std::vector<glm::vec3> road;        // centre line; empty: straight along +Z through the origin
    float lane = 0.0f;                  // units to the right of the centre line
    float followOffset = 0.0f;          // units ahead of the target (negative: behind)
    float maxSpeed = 25.0f;
    float catchUpRate = 1.5f;           // extra speed per unit the car lags behind its place
    float lookAhead = 6.0f;             // steering aims this far down the lane, plus half a second of travel

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    float TargetSpeedAlongRoad(float targetProgress);
    void Pace(VehicleController& car, float progress, float targetProgress);
    void Steer(VehicleController& car, const RoadLine& line, float progress);

    float lastTargetProgress = 0.0f;
    float targetSpeed = 0.0f;  // along the road, smoothed
    bool hasLastTarget = false;
};

}  // namespace engine
