#pragma once

#include <string>

namespace engine {

// What a tween does after each run: start over, or run back to its start value.
enum class LoopType { Restart, Yoyo };

// Shortest: the smallest turn to the end rotation. FullTurns: the Euler angles themselves are
// tweened, so 0 → 720 about Y spins twice.
enum class RotateMode { Shortest, FullTurns };

// The one axis a look-at may turn about; None turns freely.
enum class AxisConstraint { None, X, Y, Z };

enum class PathType { CatmullRom, Linear };

// TopDown keeps an object oriented along the path upright: it only turns about +Y.
enum class PathMode { Full3D, TopDown };

// What not-yet-revealed places of a text tween show instead of the start text.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

struct ShakeOptions {
    float vibrato = 10.0f;      // offsets per second
    float randomness = 90.0f;   // degrees the direction may stray from swinging straight back
    bool snapping = false;      // whole-unit offsets
    bool fadeOut = true;        // the amplitude falls to zero by the end
};

struct PunchOptions {
    float vibrato = 10.0f;      // swings per second
    float elasticity = 1.0f;    // 0: no swing back past the start, 1: swings back as far
    bool snapping = false;
};

struct PathOptions {
    PathType type = PathType::CatmullRom;
    PathMode mode = PathMode::Full3D;
    int resolution = 10;        // samples per segment for an even speed along a curve
    bool orientToPath = false;
};

struct TextOptions {
    bool richText = true;       // tags such as <b> or <color=#f00> are kept whole and not counted
    ScrambleMode scramble = ScrambleMode::None;
    std::string scrambleChars;  // the characters of ScrambleMode::Custom
};

// The names data files use for these enums.
void RegisterTweenOptionNames();

}  // namespace engine
