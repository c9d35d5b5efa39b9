#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// The built-in shapes, sized like their colliders: Box 1×1×1, Sphere diameter 1, Capsule and
// Cylinder 2 high and 1 across, Cone 1 high standing on its base, Plane 10×10 facing up, Quad 1×1
// facing -Z (towards a camera that looks along +Z). All are centred on the origin except the Cone.
std::shared_ptr<const Mesh> MakePrimitive(const std::string& name);  // a new mesh; null for an unknown name
// One mesh per primitive for the whole process: renderers that share it can be drawn together.
std::shared_ptr<const Mesh> SharedPrimitive(const std::string& name);
const std::vector<std::string>& PrimitiveNames();

}  // namespace engine
