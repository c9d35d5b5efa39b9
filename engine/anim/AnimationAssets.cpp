/*
 * Joins the animation parsers to the asset database. The Load functions ask the current database
 * for an asset by name; the Read functions turn a JSON document into that asset and report through
 * the load site. Reading a controller loads its clips in turn, from the site's own database rather
 * than the current one.
 */
#include "engine/anim/AnimationAssets.h"

#include "engine/anim/ClipParser.h"
#include "engine/anim/ControllerParser.h"
#include "engine/assets/AssetDatabase.h"

namespace engine {

std::shared_ptr<const AnimationClip> AnimationAssets::ReadClip(const Json& document, LoadSite& site) {
    auto clip = ParseClip(document, site);
    if (clip) clip->name = site.AssetName();
    return clip;
}

// A controller's clips come from the database that reads the controller.
std::shared_ptr<const AnimatorController> AnimationAssets::ReadController(const Json& document, LoadSite& site) {
    // Holds `site` by reference, so it must not be used after this call returns.
    const ClipSource clips = [&site](const std::string& name, std::shared_ptr<const AnimationClip>& out) {
        return site.Database().Load(name, out);
    };
    auto controller = ParseController(document, clips, site);
    if (controller) controller->name = site.AssetName();
    return controller;
}

std::shared_ptr<const Rig> AnimationAssets::ReadRig(const Json& document, LoadSite& site) { return Rig::Parse(document, site); }

// The type of `out` tells the database which kind of asset to load.
Fault AnimationAssets::LoadController(const std::string& name, std::shared_ptr<const AnimatorController>& out) {
    return AssetDatabase::Current().Load(name, out);
}

Fault AnimationAssets::LoadClip(const std::string& name, std::shared_ptr<const AnimationClip>& out) {
    return AssetDatabase::Current().Load(name, out);
}

Fault AnimationAssets::LoadRig(const std::string& name, std::shared_ptr<const Rig>& out) {
    return AssetDatabase::Current().Load(name, out);
}

}  // namespace engine
