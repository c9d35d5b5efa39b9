/*
 * Moves a vector value along a curve that is built when the tween begins, so its first point is
 * whatever the getter returns then. Begin must run before Apply, which uses the curve unchecked.
 * Each step writes the position first and then, if asked for, a rotation.
 */
#include "engine/tween/PathTrack.h"

#include <glm/geometric.hpp>

#include "engine/core/Rotation.h"

namespace engine {

PathTrack::PathTrack(Getter<glm::vec3> getter, Setter<glm::vec3> setter, std::vector<glm::vec3> pathWaypoints,
                     PathOptions pathOptions, Setter<glm::quat> orientSetter)
    : get(std::move(getter)),
      set(std::move(setter)),
      waypoints(std::move(pathWaypoints)),
      options(pathOptions),
      orient(std::move(orientSetter)) {}

void PathTrack::Begin(bool relative) {
    const glm::vec3 start = get();
    std::vector<glm::vec3> points{start};
    for (const glm::vec3& waypoint : waypoints) points.push_back(relative ? start + waypoint : waypoint);
    curve.emplace(std::move(points), options.type, options.resolution);
}

void PathTrack::Apply(float progress) {
    set(curve->PointAt(progress));
    if (options.orientToPath && orient) Orient(progress);
}

void PathTrack::Orient(float progress) const {
    glm::vec3 heading = curve->HeadingAt(progress);
    if (options.mode == PathMode::TopDown) heading.y = 0.0f;
    // A heading without length gives nothing to look along, so the last rotation stays, as on a
    // vertical stretch in TopDown mode.
    if (glm::length(heading) > 1e-6f) orient(LookRotation(heading));
}

}  // namespace engine
