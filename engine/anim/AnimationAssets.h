#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"

namespace engine {

// The one place where animation asset names become parsed clips, controllers and rigs, read from
// the animation/ folder of the current asset database, each once and shared. Names end in a
// suffix per kind. Null, with `error` set to the database's line, when an asset cannot be read.
class AnimationAssets {
public:
    // "humanoid" is animation/humanoid.controller.json.
    static std::shared_ptr<const AnimatorController> LoadController(const std::string& name, std::string& error);
    // "humanoid/run" is animation/humanoid/run.clip.json.
    static std::shared_ptr<const AnimationClip> LoadClip(const std::string& name, std::string& error);
    // "humanoid/humanoid" is animation/humanoid/humanoid.rig.json.
    static std::shared_ptr<const Rig> LoadRig(const std::string& name, std::string& error);
};

}  // namespace engine
