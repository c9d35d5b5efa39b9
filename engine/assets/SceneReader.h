#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LoadSite.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class GameObject;
class Scene;
class Template;
class Transform;

// Builds objects from scene and template data into a scene that is not live, so that no hook
// runs on a half-set object. References are paths from the file's roots ("/Truck/Gun") and
// resolve in Finish, once every object of the file exists. See assets/README.md for the format.
class SceneReader {
public:
    using Pointer = Json::json_pointer;

    SceneReader(Scene& into, LoadSite& where) : scene(into), site(where) {}

    // One object with its children, or null when the data is faulty (the site says why).
    GameObject* ReadObject(const Json& data, const Pointer& at, Transform* parent);
    // Resolves the references read so far; false on a fault.
    bool Finish();
    // Every object read so far, those of template copies included.
    std::size_t ObjectsMade() const { return made; }

private:
    struct PendingReference {
        Pointer at;
        std::string path;
        LoadContext::Assign assign;
    };

    GameObject* CreatePlain(const Json& data, const Pointer& at, Transform* parent);
    GameObject* CreateInstance(const Json& data, const Pointer& at, Transform* parent);
    // False, with the fault at the site, when one more copy of `copied` would take this file's
    // instances past what they may make between them.
    bool AffordCopy(const Template& copied, const std::string& name, const Pointer& at);
    // A plain object's children, or those a scene adds below a template's copy.
    bool ReadChildren(GameObject& object, const Json& data, const Pointer& at);
    // False, with the fault at the site, when the object or anything below it lies beyond a float's range.
    bool CheckPlacement(const GameObject& object, const Pointer& at);
    bool ApplyObjectKeys(GameObject& object, const Json& data, const Pointer& at);
    bool ApplyTransform(Transform& transform, const Json& data, const Pointer& at);
    // Checks the list and each entry's type, then hands every entry to `visit`; false at the first fault.
    using ComponentVisit = std::function<bool(const TypeInfo& type, const Json& entry, const Pointer& at)>;
    bool ForEachComponentEntry(const Json& list, const Pointer& at, const ComponentVisit& visit);
    bool AddComponents(GameObject& object, const Json& list, const Pointer& at);
    bool PatchComponents(GameObject& object, const Json& list, const Pointer& at);
    const TypeInfo* ComponentType(const Json& entry, const Pointer& at);
    bool ApplyComponent(Component& component, const TypeInfo& type, const Json& entry, const Pointer& at);
    bool ApplyOverrides(GameObject& root, const Json& list, const Pointer& at);
    LoadContext ContextAt(const Pointer& at);

    Scene& scene;
    LoadSite& site;
    std::vector<PendingReference> pending;
    std::size_t made = 0;
    std::size_t madeByInstances = 0;
};

}  // namespace engine
