#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Json.h"

namespace engine {

// Finds a clip by asset name; null with `error` set when it cannot.
using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& name, std::string& error)>;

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
// registered before the controller is read. Null, with `error` naming the JSON pointer and the fault,
// when the data is wrong.
std::shared_ptr<AnimatorController> ParseController(const Json& data, const ClipSource& clips,
                                                          std::string& error);

}  // namespace engine
