#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named thing in a scene: a transform plus components, switched on and off as a whole.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int GetLayer() const { return layer; }
    void SetLayer(int value);
    // Counts changes of layer on any object, so that a system filing objects by layer can tell at a
    // glance whether any of its own may have moved.
    static std::uint64_t LayerChanges() { return layerChanges; }

    Scene& GetScene() const { return *scene; }
    Transform& GetTransform() const { return *transform; }

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(const std::string& other) const { return tag == other; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        return found;
    }
    // Self first, then depth-first through the children; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform->GetChildren())
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform; t; t = t->GetParent()) {
            const GameObject& object = t->GetGameObject();
            if (!includeInactive && !object.activeInHierarchy) continue;
            if (T* found = object.GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components; }
    bool IsBeingDestroyed() const { return destroyRequested; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& component : components)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        for (Transform* child : transform->GetChildren())
            child->GetGameObject().CollectInChildren(found, includeInactive);
    }

    // Re-derives activeInHierarchy here and below, running the hooks that the change calls for.
    void HierarchyChanged();
    void RemoveComponent(Component& component);

    Scene* scene;
    Transform* transform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    std::size_t sceneSlot = 0;
    int layer = 0;
    static inline std::uint64_t layerChanges = 0;
};

// Component helpers that need the full GameObject.
inline Transform& Component::GetTransform() const { return gameObject->GetTransform(); }
inline const std::string& Component::GetName() const { return gameObject->name; }
template <class T> T* Component::GetComponent() const { return gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
