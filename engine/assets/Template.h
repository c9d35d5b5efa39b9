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
    // Nested templates multiply: ten copies of one that holds ten copies of the next, eleven deep,
    // would be 10^11 objects. A template may hold at most this many objects, those of the
    // templates it instantiates counted, and the instances in one file (a scene or a template) may
    // make at most this many between them.
    static constexpr std::size_t kMaxObjects = 100'000;

    static std::shared_ptr<const Template> Load(const nlohmann::json& document, LoadSite& site);

    const GameObject& Root() const { return *root; }
    // The objects one copy makes: the root and everything below it.
    std::size_t ObjectCount() const { return objectCount; }

private:
    Template() = default;

    std::unique_ptr<Scene> prototype = std::make_unique<Scene>("template");
    GameObject* root = nullptr;
    std::size_t objectCount = 0;
};

}  // namespace engine
