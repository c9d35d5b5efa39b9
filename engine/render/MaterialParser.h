#pragma once

#include "engine/assets/LoadSite.h"
#include "engine/core/Json.h"
#include "engine/render/Material.h"

namespace engine {

// Reads the material file format of assets/materials (see engine/render/README.md), found at `at`
// in its file. False, with the fault at the site ("/colors/Color: ..."), when the data is wrong;
// `material` is only filled in on success.
bool ParseMaterial(const Json& document, const Json::json_pointer& at, LoadSite& site, Material& material);

}  // namespace engine
