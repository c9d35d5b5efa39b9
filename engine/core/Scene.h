#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentLists.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

// The objects of one loaded level. A scene under construction is not live: its objects get no
// hooks until the scene is activated.
class Scene {
public:
    explicit Scene(std::string name = "", int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name; }
    int GetBuildIndex() const { return buildIndex; }
    bool IsLive() const { return live; }

    GameObject& CreateObject(std::string objectName, Transform* parent = nullptr);
    const std::vector<Transform*>& Roots() const { return roots; }
    // Every object in hierarchy order: roots in order, each followed by its descendants.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;
    int ObjectCount() const { return static_cast<int>(objects.size()); }
    // The enabled components on active objects, by type; what searches by type read.
    ComponentLists& ByType() { return byType; }

    // Deferred to the end of the frame.
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);

    // Driven by the engine's frame loop.
    void Activate();
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void Teardown();

private:
    friend class Transform;
    friend class Behaviour;

    void AddRoot(Transform& root) { roots.push_back(&root); }
    void RemoveRoot(Transform& root);
    // One of the frame's passes over behaviours: those in it in the order they joined, with null
    // slots left by those that leave.
    struct Pass {
        std::vector<Behaviour*> members;
        std::size_t emptySlots = 0;
    };

    void Join(Behaviour& behaviour);
    void Leave(Behaviour& behaviour);
    void LeavePass(Behaviour& behaviour, int pass);
    template <class Hook> void RunPass(int pass, Hook hook);
    void DestroyNow(GameObject& object);
    void RunDestructionHooks(GameObject& object);
#ifndef NDEBUG
    static void RecordEpitaphs(GameObject& object);
#endif
    void DeleteObject(GameObject& object);

    std::string name;
    int buildIndex;
    bool live = false;
    ComponentLists byType;  // before the objects, whose components leave it as they go
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::array<Pass, 3> passes;  // fixed updates, updates, late updates of active, enabled behaviours
    std::vector<Ref<Behaviour>> pendingStarts;
    std::vector<Ref<GameObject>> objectsToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;
};

}  // namespace engine
