/*
 * Owns a scene's objects in one flat list and runs their lifecycle: creation, activation, starts,
 * frame passes and deferred destruction. Hierarchy order comes from the root list and the
 * transforms' child lists, because deletion reorders the flat list. A behaviour that joins goes
 * into every pass and, unless it has started or is already queued, into the pending starts; the
 * passes skip it while it is not started. Destroy requests only queue; FlushDestroyed later runs
 * the hooks and then frees.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

Scene::Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}

Scene::~Scene() { Teardown(); }

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& object = *objects.back();
    object.sceneSlot = objects.size() - 1;
    // Each new object is first a root, because SetParent takes a parentless transform out of the
    // root list; with a parent given, this entry lasts only until the next line.
    roots.push_back(&object.GetTransform());
    if (parent) object.GetTransform().SetParent(parent, false);
    object.GetTransform().RefreshActivation();
    return object;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(Transform&)> walk = [&](Transform& t) {
        visit(t.GetGameObject());
        for (Transform* child : t.GetChildren()) walk(*child);
    };
    for (Transform* root : roots) walk(*root);
}

void Scene::RemoveRoot(Transform& root) {
    // A new object starts as a root and is mostly put under its parent at once: look from the back,
    // or filling a scene of many roots would cost the square of their number.
    const auto found = std::find(roots.rbegin(), roots.rend(), &root);
    // A reverse iterator's base lies one past its element, so the extra step is needed to erase
    // the right one: for the last root, found.base() is end() and next(found).base() is the root
    // itself.
    if (found != roots.rend()) roots.erase(std::next(found).base());
}

void Scene::Activate() {
    live = true;
    // Filed before any Awake runs, so that an Awake finds the scene's other objects by type
    // whether they come before it or after.
    ForEachObject([](GameObject& object) {
        for (const auto& component : object.components) component->RefreshListing();
    });
    // The walk runs on copies of the root, component and child lists, since an Awake may create or
    // reparent objects and so change the originals under the loop.
    const std::vector<Transform*> rootsNow = roots;
    std::function<void(GameObject&)> wake = [&](GameObject& object) {
        if (!object.activeInHierarchy) return;
        const std::vector<Component*> own = [&] {
            std::vector<Component*> list;
            for (const auto& component : object.components) list.push_back(component.get());
            return list;
        }();
        for (Component* component : own) component->RefreshActivation();
        const std::vector<Transform*> children = object.GetTransform().GetChildren();
        for (Transform* child : children) wake(child->GetGameObject());
    };
    for (Transform* root : rootsNow) wake(root->GetGameObject());
}

// Files the behaviour at the end of each pass and remembers its index there, so that LeavePass
// needs no search. Call it only for a behaviour outside the passes, or it is filed twice.
void Scene::Join(Behaviour& behaviour) {
    static_assert(std::tuple_size_v<decltype(passes)> == Behaviour::kPassCount);
    behaviour.joined = true;
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        behaviour.passSlots[pass] = static_cast<int>(passes[pass].members.size());
        passes[pass].members.push_back(&behaviour);
    }
    if (!behaviour.started && !behaviour.startQueued) {
        behaviour.startQueued = true;
        pendingStarts.emplace_back(&behaviour);
    }
}

void Scene::Leave(Behaviour& behaviour) {
    if (!std::exchange(behaviour.joined, false)) return;
    for (std::size_t pass = 0; pass < passes.size(); ++pass) LeavePass(behaviour, static_cast<int>(pass));
}

// Empties the slot instead of erasing it, so that a RunPass going through the same vector keeps
// its indices. With members a, b, c, b leaving gives a, null, c; the next RunPass closes the gap
// and moves c from slot 2 to 1.
void Scene::LeavePass(Behaviour& behaviour, int pass) {
    int& slot = behaviour.passSlots[static_cast<std::size_t>(pass)];
    if (slot < 0) return;
    Pass& left = passes[static_cast<std::size_t>(pass)];
    left.members[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++left.emptySlots;
}

void Scene::RunPendingStarts() {
    // Behaviours queued while these starts run wait for the next start point.
    std::vector<Ref<Behaviour>> due;
    due.swap(pendingStarts);
    for (const Ref<Behaviour>& entry : due) {
        Behaviour* behaviour = entry.Get();
        if (!behaviour || behaviour->started) continue;
        if (behaviour->IsActiveAndEnabled()) behaviour->RunStart();
        else behaviour->startQueued = false;  // queued again when it is next enabled
    }
}

template <class Hook>
void Scene::RunPass(int index, Hook hook) {
    Pass& pass = passes[static_cast<std::size_t>(index)];
    std::vector<Behaviour*>& members = pass.members;
    // Gaps are closed only here, before the loop. The erase keeps the join order, but members
    // after a gap have moved and need their slots rewritten.
    if (pass.emptySlots > 0) {
        std::erase(members, nullptr);
        for (std::size_t i = 0; i < members.size(); ++i) members[i]->passSlots[static_cast<std::size_t>(index)] = static_cast<int>(i);
        pass.emptySlots = 0;
    }
    // Behaviours that join during the pass are not started yet, so the pass stops at today's end.
    const std::size_t count = members.size();
    // By index, since a behaviour joining from a hook can reallocate the vector; one that leaves
    // before its turn is found as null and skipped.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = members[i];
        if (behaviour && behaviour->started) hook(*behaviour);
    }
}

void Scene::RunFixedUpdates() {
    RunPass(Behaviour::kFixedPass, [](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::RunUpdates() {
    RunPass(Behaviour::kUpdatePass, [](Behaviour& b) { b.Update(); });
}

void Scene::RunLateUpdates() {
    RunPass(Behaviour::kLatePass, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::RequestDestroy(GameObject& object) {
    if (object.destroyRequested) return;
    object.destroyRequested = true;
    objectsToDestroy.emplace_back(&object);
}

void Scene::RequestDestroy(Component& component) {
    // Hierarchy walks and DestroyNow reach an object through its Transform, so the Transform may
    // go only together with the object.
    if (&component == &component.GetGameObject().GetTransform()) {
        Log::Error("cannot remove the Transform of '{}'; destroy the object instead", component.GetName());
        return;
    }
    if (component.destroyRequested) return;
    component.destroyRequested = true;
    componentsToDestroy.emplace_back(&component);
}

void Scene::FlushDestroyed() {
    // Hooks run here may ask for more destruction; keep going until nothing is left.
    while (!objectsToDestroy.empty() || !componentsToDestroy.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentsToDestroy);
        // Components go before objects, so that one whose object is doomed in the same round is
        // still removed from a standing object.
        for (const Ref<Component>& entry : components) {
            Component* component = entry.Get();
            if (!component) continue;
            component->RunDestruction();
            component->GetGameObject().RemoveComponent(*component);
        }
        std::vector<Ref<GameObject>> doomed;
        doomed.swap(objectsToDestroy);
        // If a parent and its child are both queued and the parent comes first, DeleteObject has
        // already freed the child, whose entry then gives null and is skipped.
        for (const Ref<GameObject>& entry : doomed)
            if (GameObject* object = entry.Get()) DestroyNow(*object);
    }
}

void Scene::DestroyNow(GameObject& object) {
    // Hooks first, for the whole subtree, while every object is still in place.
    RunDestructionHooks(object);
    Transform& t = object.GetTransform();
    if (Transform* parent = t.GetParent()) std::erase(parent->children, &t);
    else RemoveRoot(t);
    t.parent = nullptr;
    DeleteObject(object);
}

void Scene::RunDestructionHooks(GameObject& object) {
#ifndef NDEBUG
    RecordEpitaphs(object);
#endif
    // Indices, not iterators: a hook may add a component.
    for (std::size_t i = 0; i < object.components.size(); ++i) object.components[i]->RunDestruction();
    const std::vector<Transform*> children = object.GetTransform().GetChildren();
    for (Transform* child : children) RunDestructionHooks(child->GetGameObject());
}

#ifndef NDEBUG
// Written while the whole tree still stands, for the line a stale Ref stops with.
void Scene::RecordEpitaphs(GameObject& object) {
    std::string path;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) path = "/" + t->GetGameObject().name + path;
    object.Handle()->epitaph = "the object '" + path + "'";
    for (const auto& component : object.components)
        component->Handle()->epitaph = ReadableTypeName(typeid(*component)) + " on '" + path + "'";
}
#endif

void Scene::DeleteObject(GameObject& object) {
    const std::vector<Transform*> children = object.GetTransform().GetChildren();
    for (Transform* child : children) DeleteObject(child->GetGameObject());
    // Read only now, because deleting the children may have moved this object. The last object
    // fills the hole and learns its new slot: with five objects and slot 1 going, the one in slot
    // 4 moves to 1.
    const std::size_t slot = object.sceneSlot;
    std::swap(objects[slot], objects.back());
    objects[slot]->sceneSlot = slot;
    objects.pop_back();
}

// The destructor calls this again after an explicit call; live is false by then, so the hooks do
// not run a second time.
void Scene::Teardown() {
    if (live) {
        for (Transform* root : std::vector<Transform*>(roots)) RunDestructionHooks(root->GetGameObject());
    }
    live = false;
    roots.clear();
    objects.clear();
    for (Pass& pass : passes) pass = Pass{};
    pendingStarts.clear();
}

}  // namespace engine
