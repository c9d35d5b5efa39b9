#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Starts the social platform when the app starts, or tells it the app came back.
class SocialInit : public engine::Behaviour {
public:
    static void Reflect(engine::Type<SocialInit>&) {}
    void Awake() override;
};
