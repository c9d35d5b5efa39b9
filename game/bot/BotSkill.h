#pragma once

#include <span>
#include <string_view>

// How well the bot plays: the limits of a human hand and eye, from a newcomer's to a practised
// player's. The expert is the bot without limits. Times are real seconds; lengths on the screen are
// in units of the reference canvas (1080 wide), so that a profile plays alike on any screen.
struct BotSkill {
    std::string_view name;
    double reaction = 0.0;      // from a new target's appearance to the first move towards it
    float fastestDrag = 0.0f;   // the finger's top speed, units a second; 0: a flick a frame
    float aimError = 0.0f;      // how far off the first aim at a target lands, as a share of the screen's width
    double errorHalfLife = 0.0; // seconds of tracking a target that halve the error
    bool leads = false;         // aims where a moving target will be when the bullet arrives
    double burst = 0.0;         // seconds the finger is held firing before it lifts; 0: never lifts
    double rest = 0.0;          // seconds it stays up between bursts
    float overlooks = 0.0f;     // chance that a new threat goes unnoticed...
    double overlookedFor = 0.0; // ...for this long

    // The profiles, the most skilled last.
    static std::span<const BotSkill> All();
    // The profile of that name, or nullptr.
    static const BotSkill* Named(std::string_view name);
    static const BotSkill& Expert();
};
