#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/TweenPlayer.h"

namespace engine {

// Moves its object from where it is through waypoints set up in scene data.
class PathAnimation : public TweenPlayer {
public:
    static void Reflect(Type<PathAnimation>& type);

    std::vector<glm::vec3> waypoints;  // world positions, or offsets from the start when relative
    PathType pathType = PathType::CatmullRom;
    PathMode pathMode = PathMode::Full3D;
    int resolution = 10;
    bool orientToPath = false;

protected:
    Tween Create() override;
};

}  // namespace engine
