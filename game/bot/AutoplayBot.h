#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/sim/ScriptedPointer.h"
#include "engine/ui/Button.h"
#include "game/bot/BotSkill.h"
#include "game/bot/HumanLimits.h"
#include "game/bot/LevelRecord.h"
#include "game/bot/PointerHand.h"
#include "game/bot/TargetPicker.h"
#include "game/flow/UIInstance.h"

class Shooting;
class SniperCameraMove;

// Plays the game through the pointer alone, as a player would: drags the gunner's crosshair or the
// rifle scope onto the most pressing enemy and holds to fire, and presses the buttons of the start
// and result screens, with the limits of a player of its skill. It keeps a record of every level
// it leaves.
class AutoplayBot {
public:
    // `seed` draws the bot's own chances (what it overlooks, how far off it aims).
    explicit AutoplayBot(engine::ScriptedPointer& pointer, const BotSkill& skill = BotSkill::Expert(), std::uint64_t seed = 1)
        : hand(pointer), limits(skill, seed) {}

    // Once a frame, before the frame's input is sampled.
    void Act();

    // The levels left through a result screen since the last call, in order: each once the scene
    // after it has started, so that what its button stored is in the store.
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
    std::optional<glm::vec2> LeadCrosshair(const Shooting& gun, const engine::Camera& view, const BotTarget& target,
                                           glm::vec3 velocity, glm::vec2 cross) const;
    static bool BulletFindsCitizen(glm::vec3 muzzle, glm::vec3 aimPoint);
    // The part of a drag the finger covers in this frame.
    glm::vec2 FingerCanGo(glm::vec2 motion) const;
    static std::optional<engine::RaycastHit> ShotRay(const Shooting& gun, const engine::Camera& view, glm::vec2 place);
    // The target's velocity from where it was last frame, and where it is now; zero for a new one.
    glm::vec3 Follow(const engine::Ref<engine::Component>& owner, glm::vec3 point);

    PointerHand hand;
    HumanLimits limits;
    engine::Ref<UIInstance> level;  // the result screen of the level being played
    bool playing = false;
    bool ended = false;
    bool reported = false;
    double startTime = 0.0;
    LevelRecord current;
    std::optional<LevelRecord> leaving;  // reported, its button pressed, its scene not yet left
    std::vector<LevelRecord> finished;

    // Counts the shots at a target the gun must lead, and gives up on it for a while when they
    // keep missing; the enemies given up on, as the ignored list of this frame.
    void CountShot(const Shooting& gun, const BotTarget& target);
    TargetPicker::Ignored GivenUp();
    void GiveUp(const engine::Ref<engine::Component>& enemy, double seconds);

    struct GivenUpOn {
        engine::Ref<engine::Component> enemy;
        double until = 0.0;
    };
    std::array<GivenUpOn, 4> givenUp;
    std::array<const engine::Component*, 4> ignoredNow{};
    int shotsAtFollowed = 0;
    bool gunWasReady = true;

    engine::Ref<engine::Component> followed;  // last frame's target
    glm::vec3 followedAt{0.0f};
    double followedTime = 0.0;
};
