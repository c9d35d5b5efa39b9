#pragma once

#include <CLI/CLI.hpp>

namespace horde {

// The command-line library takes any number it can read, NaN and 1e308 included, and its ranges
// let NaN through: these accept only what a run can count to its end.

// A level to start at: 1 to kHighestLevel, as the bot's runs and `horde sim` store it.
inline constexpr int kHighestLevel = 1000000;
CLI::Validator LevelNumber();

// Seconds of game time, finite, from 0 to the longest run a script may ask for.
CLI::Validator GameSeconds();

}  // namespace horde
