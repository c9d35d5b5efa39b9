#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadSite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// A template asset: one object with its children and components, read from a file like a scene's
// objects and kept in a scene of its own that never goes live. Copies are made with Instantiate.
class Template {
public:
    static std::shared_ptr<const Template> Load(const nlohmann::json& document, LoadSite& site);

    const GameObject& Root() const { return *root; }

private:
    Template() = default;

    std::unique_ptr<Scene> prototype = std::make_unique<Scene>("template");
    GameObject* root = nullptr;
};

}  // namespace engine
