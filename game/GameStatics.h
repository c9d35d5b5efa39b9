#pragma once

#include "engine/core/System.h"

// The game's statics, put back in one place. Those of a level (the spawn and kill counters, the
// streak, the one obstacle shaking, the pointer as the crosshairs saw it, the registries the
// level's objects fill) start afresh whenever a scene is activated; a launch also starts the
// level counters that a restart carries on and the shop a win asked the next scene to open.
// StartScreen::awaitingStart is each command's own choice at launch and stays out of it, and so
// does Wallet's unpaid earnings, which only the wallet reaches.
class GameStatics : public engine::System {
public:
    static void ResetLevel();
    static void ResetLaunch();  // ResetLevel and the counters that outlive a level

    void SceneActivated(engine::Scene&) override { ResetLevel(); }
};
