#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"

class CarController;

// A shootable wheel: every hit shows the next damage colour, and the last one knocks the wheel
// off, leaving it behind on the road.
class WheelCollision : public engine::Behaviour {
public:
    static void Reflect(engine::Type<WheelCollision>& type);

    engine::Ref<engine::WheelCollider> WCol;
    std::vector<engine::Color> wheelColor;  // by hits taken; entry 0 is the undamaged wheel
    std::int32_t shootsToBreak = 0;         // hits left before the wheel comes off
    engine::Ref<CarController> car;

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    void BreakOff();
    void ShowDamage();

    engine::Ref<engine::MeshRenderer> rend;
};
