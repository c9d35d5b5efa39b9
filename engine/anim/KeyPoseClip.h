#pragma once

#include <optional>
#include <string>

#include "engine/anim/Rig.h"
#include "engine/assets/LoadSite.h"
#include "engine/core/Json.h"

namespace engine {

// Writes clip JSON (the form ParseClip reads) from a compact description of key poses, so that a
// humanoid clip is a handful of named poses instead of hundreds of keys:
//   {"length": s, "loop": bool, "interpolation": "linear"|"smooth",
//    "poses": {"name": {"from": "other pose", "Node": [x, y, z] Euler degrees, ...}},
//    "keys": [{"time": s, "pose": "name"}],
//    "positions": {"Node": [{"time": s, "value": [x, y, z]}]},
//    "rootMotion": {"velocity": [x, y, z], "turn": degrees over the clip},
//    "events": [{"time": s, "method": "Name"}]}
// Nodes are named by their rig path or its last part. Every node any pose turns gets a rotation
// key at every key time; a pose that leaves a node out holds it at its rest rotation. Other
// members ("rig", "output") are left to whoever drives the conversion.
std::optional<Json> ClipFromKeyPoses(const Json& description, const Rig& rig, LoadSite& site);

// Clip JSON as it is kept under assets/: numbers rounded to 1e-5, one key or number list a line,
// so that files stay short and their diffs readable.
std::string WriteClipJson(const Json& clip);

}  // namespace engine
