#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "game/flow/Loading.h"

// Holds the loading scene at a start screen until its Start button is pressed, once per launch:
// the game in a window asks for it; headless runs go straight on unless a script asks too.
class StartScreen : public engine::Behaviour {
public:
    static void Reflect(engine::Type<StartScreen>& type);

    static inline bool awaitingStart = false;  // set at launch, cleared by the first Start

    engine::Ref<Loading> loading;  // held back until Start

    void Awake() override;
    void Begin();
};
