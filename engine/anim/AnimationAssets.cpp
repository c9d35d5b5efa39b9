#include "engine/anim/AnimationAssets.h"

#include "engine/anim/ClipParser.h"
#include "engine/anim/ControllerParser.h"
#include "engine/assets/AssetDatabase.h"

namespace engine {
namespace {

// The parsers report "/json/pointer: reason"; the site puts the file in front.
template <class Parsed>
std::shared_ptr<const Parsed> Reported(std::shared_ptr<Parsed> parsed, const std::string& error, LoadSite& site) {
    if (!parsed) site.Fail(error);
    return parsed;
}

std::shared_ptr<const AnimationClip> ReadClip(const Json& document, LoadSite& site) {
    std::string error;
    auto clip = ParseClip(document, error);
    if (clip) clip->name = site.AssetName();
    return Reported(std::move(clip), error, site);
}

// A controller's clips come from the database that reads the controller.
std::shared_ptr<const AnimatorController> ReadController(const Json& document, LoadSite& site) {
    const ClipSource clips = [&site](const std::string& name, std::string& error) {
        std::shared_ptr<const AnimationClip> clip;
        if (auto fault = site.Database().Load(name, clip)) error = *fault;
        return clip;
    };
    std::string error;
    auto controller = ParseController(document, clips, error);
    if (controller) controller->name = site.AssetName();
    return Reported(std::move(controller), error, site);
}

std::shared_ptr<const Rig> ReadRig(const Json& document, LoadSite& site) {
    std::string error;
    auto rig = Rig::Parse(document, error);
    return Reported(std::move(rig), error, site);
}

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
