#include "engine/anim/AnimationAssets.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/anim/ClipParser.h"
#include "engine/anim/ControllerParser.h"

namespace engine {
namespace {

struct Cache {
    std::filesystem::path root = "assets";
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const Rig>, std::less<>> rigs;
};

Cache& State() {
    static Cache cache;
    return cache;
}

// Names are relative to the animation folder and stay inside it.
bool ValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

// The file's JSON, or null with `error` naming the file and what is wrong with it.
std::optional<Json> ReadJson(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& fault) {
        error = file.string() + ": not valid JSON (" + fault.what() + ")";
        return std::nullopt;
    }
}

template <class Asset, class Parse>
std::shared_ptr<const Asset> Load(std::map<std::string, std::shared_ptr<const Asset>, std::less<>>& cache,
                                  const std::string& name, const char* suffix, std::string& error, Parse parse) {
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    if (!ValidName(name)) {
        error = "'" + name + "' is not an asset name inside the animation folder";
        return nullptr;
    }
    const std::filesystem::path file = State().root / "animation" / (name + suffix);
    std::optional<Json> data = ReadJson(file, error);
    if (!data) return nullptr;
    std::string fault;
    std::shared_ptr<const Asset> asset = parse(*data, fault);
    if (!asset) {
        error = file.string() + ": " + fault;
        return nullptr;
    }
    cache.emplace(name, asset);
    return asset;
}

}  // namespace

void AnimationAssets::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
    ClearCache();
}

const std::filesystem::path& AnimationAssets::Root() { return State().root; }

std::shared_ptr<const AnimatorController> AnimationAssets::LoadController(const std::string& name, std::string& error) {
    return Load(State().controllers, name, ".controller.json", error, [&](const Json& data, std::string& fault) {
        auto parsed = ParseController(data, &AnimationAssets::LoadClip, fault);
        if (parsed) parsed->name = name;
        return parsed;
    });
}

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(const std::string& name, std::string& error) {
    return Load(State().clips, name, ".clip.json", error, [&](const Json& data, std::string& fault) {
        auto parsed = ParseClip(data, fault);
        if (parsed) parsed->name = name;
        return parsed;
    });
}

std::shared_ptr<const Rig> AnimationAssets::LoadRig(const std::string& name, std::string& error) {
    return Load(State().rigs, name, ".rig.json", error, &Rig::Parse);
}

void AnimationAssets::ClearCache() {
    State().controllers.clear();
    State().clips.clear();
    State().rigs.clear();
}

}  // namespace engine
