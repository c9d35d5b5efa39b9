#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"

namespace engine {

// Moves its object from where it is through waypoints set up in scene data.
class PathAnimation : public Behaviour {
public:
    static void Reflect(Type<PathAnimation>& type);

    std::vector<glm::vec3> waypoints;  // world positions, or offsets from the start when relative
    float duration = 1.0f;
    Ease ease = Ease::Default;
    PathType pathType = PathType::CatmullRom;
    PathMode pathMode = PathMode::Full3D;
    int resolution = 10;
    bool orientToPath = false;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    bool relative = false;
    bool autoplay = true;

    void Start() override;
    void OnDestroy() override;

    void Play();
    void Restart();
    void Pause();
    void Resume();
    // Ends the path without completing it.
    void Stop();

    bool IsPlaying() const { return tween.IsPlaying(); }

private:
    Tween tween;
};

}  // namespace engine
