#pragma once

#include <cstdint>

#include "engine/input/InputBackend.h"
#include "engine/input/ScriptedInput.h"
#include "game/bot/AutoplayBot.h"

// Input from the autoplay bot: at each sample the bot looks at the scene as the last frame left it
// and moves the pointer, which the frame then reads as it would read a finger.
class BotInput : public engine::InputBackend {
public:
    explicit BotInput(const BotSkill& skill = BotSkill::Expert(), std::uint64_t seed = 1) : bot(pointer, skill, seed) {}

    engine::InputFrame Sample() override;
    AutoplayBot& Bot() { return bot; }

private:
    engine::ScriptedInput pointer;
    AutoplayBot bot;
};
