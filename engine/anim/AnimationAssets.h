#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/assets/LoadSite.h"
#include "engine/core/Fault.h"

namespace engine {

// The one place where animation asset names become parsed clips, controllers and rigs, read from
// the animation/ folder of the current asset database, each once and shared. Names end in a
// suffix per kind. The database's fault line when an asset cannot be read.
class AnimationAssets {
public:
    // "humanoid" is animation/humanoid.controller.json.
    static Fault LoadController(const std::string& name, std::shared_ptr<const AnimatorController>& out);
    // "humanoid/run" is animation/humanoid/run.clip.json.
    static Fault LoadClip(const std::string& name, std::shared_ptr<const AnimationClip>& out);
    // "humanoid/humanoid" is animation/humanoid/humanoid.rig.json.
    static Fault LoadRig(const std::string& name, std::shared_ptr<const Rig>& out);

    // The kinds' loaders, registered with RegisterAnimTypes.
    static std::shared_ptr<const AnimatorController> ReadController(const Json& document, LoadSite& site);
    static std::shared_ptr<const AnimationClip> ReadClip(const Json& document, LoadSite& site);
    static std::shared_ptr<const Rig> ReadRig(const Json& document, LoadSite& site);
};

}  // namespace engine
