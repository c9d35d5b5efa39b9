#include "engine/anim/AnimationAssets.h"

#include "engine/anim/ClipParser.h"
#include "engine/anim/ControllerParser.h"
#include "engine/assets/AssetDatabase.h"

namespace engine {
namespace {

std::shared_ptr<const AnimationClip> ReadClip(const Json& document, LoadSite& site) {
    auto clip = ParseClip(document, site);
    if (clip) clip->name = site.AssetName();
    return clip;
}

// A controller's clips come from the database that reads the controller.
std::shared_ptr<const AnimatorController> ReadController(const Json& document, LoadSite& site) {
    const ClipSource clips = [&site](const std::string& name, std::shared_ptr<const AnimationClip>& out) {
        return site.Database().Load(name, out);
    };
    auto controller = ParseController(document, clips, site);
    if (controller) controller->name = site.AssetName();
    return controller;
}

std::shared_ptr<const Rig> ReadRig(const Json& document, LoadSite& site) { return Rig::Parse(document, site); }

// The current database, with the animation kinds added the first time it is asked for one.
AssetDatabase& Assets() {
    AssetDatabase& assets = AssetDatabase::Current();
    if (!assets.HasKind<AnimatorController>()) {
        assets.RegisterKind<AnimatorController>("animation", ".controller.json", &ReadController);
        assets.RegisterKind<AnimationClip>("animation", ".clip.json", &ReadClip);
        assets.RegisterKind<Rig>("animation", ".rig.json", &ReadRig);
    }
    return assets;
}

}  // namespace

Fault AnimationAssets::LoadController(const std::string& name, std::shared_ptr<const AnimatorController>& out) {
    return Assets().Load(name, out);
}

Fault AnimationAssets::LoadClip(const std::string& name, std::shared_ptr<const AnimationClip>& out) {
    return Assets().Load(name, out);
}

Fault AnimationAssets::LoadRig(const std::string& name, std::shared_ptr<const Rig>& out) {
    return Assets().Load(name, out);
}

}  // namespace engine
