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
        auto clip = site.Database().Load<AnimationClip>(name);
        error = clip.Error();
        return clip.Value();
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

template <class T>
std::shared_ptr<const T> Load(const std::string& name, std::string& error) {
    auto loaded = Assets().Load<T>(name);
    error = loaded.Error();
    return loaded.Value();
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationAssets::LoadController(const std::string& name, std::string& error) {
    return Load<AnimatorController>(name, error);
}

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(const std::string& name, std::string& error) {
    return Load<AnimationClip>(name, error);
}

std::shared_ptr<const Rig> AnimationAssets::LoadRig(const std::string& name, std::string& error) {
    return Load<Rig>(name, error);
}

}  // namespace engine
