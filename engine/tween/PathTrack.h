#pragma once

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/PathCurve.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// Moves a position from where it starts through waypoints, optionally turning along the way.
class PathTrack : public TweenTrack {
public:
    PathTrack(Getter<glm::vec3> getter, Setter<glm::vec3> setter, std::vector<glm::vec3> pathWaypoints,
              PathOptions pathOptions, Setter<glm::quat> orientSetter);

    void Begin(bool relative) override;
    void Apply(float progress) override;

private:
    void Orient(float progress) const;

    Getter<glm::vec3> get;
    Setter<glm::vec3> set;
    std::vector<glm::vec3> waypoints;
    PathOptions options;
    Setter<glm::quat> orient;
    std::optional<PathCurve> curve;
};

}  // namespace engine
