#pragma once

#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/render/Material.h"

namespace engine {

// Reads the material file format of assets/materials (see engine/render/README.md). A fault names
// the place in the document as a JSON pointer and what is wrong there ("/colors/Color: ..."); `material`
// is only filled in on success.
Fault ParseMaterial(const Json& document, Material& material);

}  // namespace engine
