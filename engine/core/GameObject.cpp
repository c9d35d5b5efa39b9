/*
 * Keeps an object's component list and its active state. Adding a component and switching the
 * object both end in RefreshActivation, which lets components react to the state. A change of
 * state travels down through HierarchyChanged, parent before child.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& owner, std::string objectName) : name(std::move(objectName)), scene(&owner) {
    auto ownTransform = std::make_unique<Transform>();
    transform = ownTransform.get();
    transform->gameObject = this;
    // Stored first, so the destructor, popping from the back, frees it last.
    components.push_back(std::move(ownTransform));
}

GameObject::~GameObject() {
    // Components go in reverse order so that the transform, which every other one may use, goes last.
    while (!components.empty()) components.pop_back();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject = this;
    components.push_back(std::move(component));
    // Runs only once the component has its owner and its place in the list, so that hooks find
    // both.
    added.RefreshActivation();
    return added;
}

void GameObject::RemoveComponent(Component& component) {
    auto owned = std::find_if(components.begin(), components.end(),
                              [&](const auto& candidate) { return candidate.get() == &component; });
    if (owned != components.end()) components.erase(owned);
}

void GameObject::SetLayer(int value) {
    if (value == layer) return;
    layer = value;
    ++layerChanges;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    HierarchyChanged();
}

void GameObject::HierarchyChanged() {
    const Transform* parent = transform->GetParent();
    // With activeSelf true under an inactive parent this stays false, and the early return below
    // spares the subtree, whose state depends on this flag alone.
    const bool nowActive = activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    if (nowActive == activeInHierarchy) return;
    // Set before the recursion, because each child reads its parent's flag.
    activeInHierarchy = nowActive;
    // Hooks may re-parent or destroy, so walk over copies of the lists.
    const std::vector<Component*> own = [&] {
        std::vector<Component*> list;
        for (const auto& component : components) list.push_back(component.get());
        return list;
    }();
    for (Component* component : own) component->RefreshActivation();
    const std::vector<Transform*> children = transform->GetChildren();
    for (Transform* child : children) child->GetGameObject().HierarchyChanged();
}

}  // namespace engine
