#pragma once

namespace engine {

// The clocks of the frame loop. Game time runs at timeScale; real time does not.
// Only the frame loop advances the read-only figures; game code sets timeScale and fixedDeltaTime.
struct Time {
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;   // physics step length in game seconds

    static inline float deltaTime = 0.0f;          // game seconds of this frame, capped (fixedDeltaTime inside a physics step)
    static inline float unscaledDeltaTime = 0.0f;  // real seconds of this frame, capped
    static inline double time = 0.0;               // game seconds since start (the step's time inside a physics step)
    static inline double unscaledTime = 0.0;       // capped real seconds since start
    static inline double realtimeSinceStartup = 0.0;
    static inline double fixedTime = 0.0;          // game time of the last physics step
    static inline long long frameCount = 0;
    static inline long long fixedStepCount = 0;
    static inline bool inFixedStep = false;

    // The longest frame, in real seconds and in game seconds alike, whatever the time scale.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static void Reset() {
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0;
        frameCount = fixedStepCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
