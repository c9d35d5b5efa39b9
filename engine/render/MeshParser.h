#pragma once

#include <string>

#include "engine/assets/LoadSite.h"
#include "engine/core/Json.h"
#include "engine/render/Mesh.h"

namespace engine {

// Reads the mesh file format of assets/meshes (see engine/render/README.md), found at `at` in its
// file. False, with the fault at the site ("/triangles/2: ..."), when the data is wrong; `mesh` is
// only filled in on success.
bool ParseMesh(const Json& document, const Json::json_pointer& at, LoadSite& site, Mesh& mesh);

}  // namespace engine
