/*
 * Registers the line's fields for reflection, grows its point list on demand, and turns points
 * from the object's space into world space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void LineRenderer::Reflect(Type<LineRenderer>& type) {
    type.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("material", &LineRenderer::material);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0) return;
    // The new slots all take this position, so a gap holds no stray point at the origin: index 4
    // on a line of 2 points fills 2, 3 and 4.
    if (static_cast<std::size_t>(index) >= positions.size()) positions.resize(static_cast<std::size_t>(index) + 1, position);
    positions[static_cast<std::size_t>(index)] = position;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    for (const glm::vec3& point : positions) world.push_back(GetTransform().TransformPoint(point));
    return world;
}

}  // namespace engine
