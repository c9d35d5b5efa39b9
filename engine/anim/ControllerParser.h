#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/LoadSite.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"

namespace engine {

// Finds a clip by asset name.
using ClipSource = std::function<Fault(const std::string& name, std::shared_ptr<const AnimationClip>& out)>;

// A controller from its JSON form:
//   {"parameters": [{"name": "Run", "type": "bool"|"trigger"|"float", "default": v}],
//    "layers": [{"name": "Base", "weight": w, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "humanoid/idle", "speed": s, "loop": bool,
//                            "events": [{"time": s, "method": "Name"}], "callbacks": ["TypeName"]}],
//                "transitions": [{"from": "Idle"|"any", "to": "Run",
//                                 "conditions": [{"parameter": "Run", "mode": "true"|"false"|"set"|
//                                                 "greater"|"less", "threshold": x}],
//                                 "exitTime": f, "duration": s, "canTransitionToSelf": bool}]}]}
// A condition's mode defaults to "true" for bools and "set" for triggers. Callback type names must be
// registered before the controller is read. Null, with the fault at the site, when the data is wrong.
std::shared_ptr<AnimatorController> ParseController(const Json& data, const ClipSource& clips, LoadSite& site);

}  // namespace engine
