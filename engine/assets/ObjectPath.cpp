/*
 * Converts between objects and slash-separated paths by comparing names one hierarchy level at a
 * time. Find picks the matching roots and FindBelow starts at a given object; both then hand over
 * to Descend. It carries every match down to the next level, so shared names give several results.
 */
#include "engine/assets/ObjectPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// The views point into the caller's text, which must outlive them. "Body/Head" gives two names,
// "Body/" only "Body", and an empty path none.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        names.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return names;
}

std::vector<GameObject*> Descend(std::vector<GameObject*> level, const std::vector<std::string_view>& names,
                                 std::size_t from) {
    for (std::size_t i = from; i < names.size() && !level.empty(); ++i) {
        std::vector<GameObject*> next;
        for (GameObject* object : level)
            for (Transform* child : object->GetTransform().GetChildren())
                if (child->GetGameObject().name == names[i]) next.push_back(&child->GetGameObject());
        level = std::move(next);
    }
    return level;
}

}  // namespace

std::string ObjectPath::Of(const GameObject& object) {
    std::string path;
    // Walks up from the object, putting each name in front: "/Gun", then "/Truck/Gun".
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) path = "/" + t->GetGameObject().name + path;
    return path;
}

std::vector<GameObject*> ObjectPath::Find(const Scene& scene, std::string_view path) {
    if (!path.starts_with('/')) return {};
    const std::vector<std::string_view> names = Split(path.substr(1));
    if (names.empty()) return {};
    std::vector<GameObject*> roots;
    for (Transform* root : scene.Roots())
        if (root->GetGameObject().name == names[0]) roots.push_back(&root->GetGameObject());
    return Descend(std::move(roots), names, 1);
}

std::vector<GameObject*> ObjectPath::FindBelow(GameObject& from, std::string_view relative) {
    return Descend({&from}, Split(relative), 0);
}

}  // namespace engine
