#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

// Something attached to a game object. The object owns it; the engine calls its hooks.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    const std::string& GetName() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Enabled and on an object that is active in the hierarchy; only behaviours can be disabled.
    bool IsActiveAndEnabled() const { return activeAndEnabled; }
    bool IsEnabled() const { return enabled; }
    bool IsBeingDestroyed() const { return destroyRequested; }

    // Hooks; docs/DESIGN.md, "Objects and components", says when each runs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;
    void SetEnabledFlag(bool value);

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentLists;

    virtual void Activated() {}    // after OnEnable: behaviours join the frame's update lists
    virtual void Deactivated() {}  // after OnDisable
    virtual void LeftHierarchy() {}

    // Brings the hooks in line with the object's active state and the enabled flag.
    void RefreshActivation();
    // In its scene's lists by type while enabled on an active object, from before its Awake.
    void RefreshListing();
    void RunDestruction();

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool activeAndEnabled = false;
    bool destroyRequested = false;
    int typeList = -1;  // places in the scene's lists by type
    int listSlot = -1;
};

}  // namespace engine
