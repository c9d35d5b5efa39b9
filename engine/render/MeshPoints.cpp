/*
 * Collects mesh vertices under a root in the root's local space, taking each from mesh space
 * through world space.
 */
#include "engine/render/MeshPoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::vector<glm::vec3> MeshPointsBelow(const Transform& root) {
    std::vector<glm::vec3> points;
    const glm::mat4 toRoot = root.GetWorldToLocalMatrix();
    for (const MeshRenderer* renderer : root.GetGameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        if (!renderer->GetMesh()) continue;
        // Applied right to left: mesh to world, then world to root. Combining them here leaves one
        // matrix product per vertex.
        const glm::mat4 toRootFromMesh = toRoot * renderer->GetTransform().GetLocalToWorldMatrix();
        for (const Vertex& vertex : renderer->GetMesh()->vertices) points.push_back(glm::vec3(toRootFromMesh * glm::vec4(vertex.position, 1.0f)));
    }
    return points;
}

}  // namespace engine
