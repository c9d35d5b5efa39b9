#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/LoadSite.h"
#include "engine/core/Json.h"

namespace engine {

class JsonReader;

// A clip from its JSON form:
//   {"length": s, "loop": bool,
//    "tracks": [{"path": "Hips/Spine", "position"|"rotation"|"scale": curve}],
//    "rootMotion": {"position": curve, "rotation": curve},
//    "events": [{"time": s, "method": "Name"}]}
// where a curve is {"interpolation": "linear"|"smooth", "keys": [{"time": s, "value": [x, y, z]}]}
// and rotations are Euler angles in degrees. Null, with the fault at the site, when the data is wrong.
std::shared_ptr<AnimationClip> ParseClip(const Json& data, LoadSite& site);

// The "events" member of `owner` (a clip, or a controller state that adds its own), in time order.
bool ReadEvents(JsonReader& reader, const Json& owner, const Json::json_pointer& pointer, float length,
                std::vector<AnimationEvent>& out);

}  // namespace engine
