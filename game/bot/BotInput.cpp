/*
 * Lets the bot move its pointer before sampling it; with no current engine, only the sampling
 * happens.
 */
#include "game/bot/BotInput.h"

#include "engine/core/Engine.h"

engine::InputFrame BotInput::Sample() {
    if (engine::Engine::HasCurrent()) bot.Act();
    return pointer.Sample();
}
