#pragma once

#include <string>

#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/render/Mesh.h"

namespace engine {

// Reads the mesh file format of assets/meshes (see engine/render/README.md). A fault names the
// place in the document as a JSON pointer and what is wrong there ("/triangles/2: ..."); `mesh` is
// only filled in on success.
Fault ParseMesh(const Json& document, Mesh& mesh);

}  // namespace engine
