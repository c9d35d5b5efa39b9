#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// Objects named by the names from a root down, "/Truck/Gun": the form references take in data,
// in scripts and in state dumps.
struct ObjectPath {
    static std::string Of(const GameObject& object);
    // Every object at that path: none, one, or several when siblings share a name.
    static std::vector<GameObject*> Find(const Scene& scene, std::string_view path);
    // Below `from` by names relative to it ("Body/Head"); the empty path is `from` itself.
    static std::vector<GameObject*> FindBelow(GameObject& from, std::string_view relative);
};

}  // namespace engine
