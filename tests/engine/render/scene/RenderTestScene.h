#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace render_test {

// A street built from primitives in the active scene: road, pavements, buildings, a truck, cars,
// a few figures, a fire with smoke, a line, sun, sky and fog. The camera is tagged MainCamera and
// carries every screen effect, switched off.
void BuildStreet();

// `count` figures of 12 parts each that walk up and down the street, for crowd measurements.
void AddWalkers(int count);

// Walks its object back and forth along z and swings its limbs.
class Walker : public engine::Behaviour {
public:
    void Update() override;

    float speed = 1.5f;
    float phase = 0.0f;

private:
    float travelled = 0.0f;
};

}  // namespace render_test
