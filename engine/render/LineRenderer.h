#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"

namespace engine {

// A flat ribbon through points, turned to face the camera: aim lines, trails, laser sights.
class LineRenderer : public Behaviour {
public:
    static void Reflect(Type<LineRenderer>& type);

    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;  // otherwise the points move with the object
    float width = 0.1f;
    Color color = Color::White();
    std::shared_ptr<Material> material;  // unlit in the line's colour when null

    int GetPositionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, const glm::vec3& position);  // grows the line to reach the index
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;
};

}  // namespace engine
