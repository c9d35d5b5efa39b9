#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sim/ScriptedPointer.h"
#include "engine/ui/Button.h"
#include "game/bot/LevelRecord.h"
#include "game/bot/PointerHand.h"
#include "game/flow/UIInstance.h"

class Shooting;
class SniperCameraMove;

// Plays the game through the pointer alone, as a player would: drags the gunner's crosshair or the
// rifle scope onto the most pressing enemy and holds to fire, and presses the buttons of the start
// and result screens. It keeps a record of every level it leaves.
class AutoplayBot {
public:
    explicit AutoplayBot(engine::ScriptedPointer& pointer) : hand(pointer) {}

    // Once a frame, before the frame's input is sampled.
    void Act();

    // The levels left through a result screen since the last call, in order.
    std::vector<LevelRecord> TakeFinished();
    // Game seconds of the level being played, or nothing between levels.
    std::optional<double> LevelSeconds() const;
    // The level number being played, or 0.
    int Level() const { return playing ? current.level : 0; }

private:
    void WatchLevel();
    // The button a screen offers now, where to press it on the screen.
    std::optional<glm::vec2> ButtonToPress() const;
    void Report();
    void PlayGunner(Shooting& gun);
    void PlayScope(SniperCameraMove& scope);
    // `point` moved on by the target's speed over `lead` seconds, from where it was last frame.
    glm::vec3 Lead(const engine::Ref<engine::Component>& owner, glm::vec3 point, float lead);

    PointerHand hand;
    engine::Ref<UIInstance> level;  // the result screen of the level being played
    bool playing = false;
    bool ended = false;
    bool reported = false;
    double startTime = 0.0;
    LevelRecord current;
    std::vector<LevelRecord> finished;

    engine::Ref<engine::Component> followed;  // last frame's target
    glm::vec3 followedAt{0.0f};
    double followedTime = 0.0;
};
