#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"

namespace engine {

// The one place where animation asset names become parsed clips, controllers and rigs. Names are
// relative to <assets root>/animation and end in a suffix per kind. For now it reads the files
// itself; routing it through the asset database changes only this class. Parsed assets are kept
// and shared until ClearCache.
class AnimationAssets {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // "humanoid" is <root>/animation/humanoid.controller.json.
    static std::shared_ptr<const AnimatorController> LoadController(const std::string& name, std::string& error);
    // "humanoid/run" is <root>/animation/humanoid/run.clip.json.
    static std::shared_ptr<const AnimationClip> LoadClip(const std::string& name, std::string& error);
    // "humanoid/humanoid" is <root>/animation/humanoid/humanoid.rig.json.
    static std::shared_ptr<const Rig> LoadRig(const std::string& name, std::string& error);
    static void ClearCache();
};

}  // namespace engine
