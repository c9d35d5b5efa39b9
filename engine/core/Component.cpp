/*
 * Drives a component's hooks from two inputs, its enabled flag and its object's active state.
 * RefreshActivation compares them with what has already run and calls only the hooks still due, so
 * it can be called again at will. Each flag is set before its hook, because hooks may re-enter it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
    if (listSlot >= 0) gameObject->GetScene().ByType().Remove(*this);
}

void Component::SetEnabledFlag(bool value) {
    if (enabled == value) return;
    enabled = value;
    RefreshActivation();
}

void Component::RefreshActivation() {
    if (!gameObject->GetScene().IsLive()) return;
    // Comes before Awake, so searches by type made there already find this component.
    RefreshListing();
    if (!gameObject->IsActiveInHierarchy()) {
        if (activeAndEnabled) {
            activeAndEnabled = false;
            Deactivated();
            OnDisable();
        }
        // Runs on every refresh while inactive, even if the component was disabled, since its
        // routines may still be running.
        LeftHierarchy();
        return;
    }
    // Needs only an active object: a disabled component awakes too, but gets no OnEnable.
    if (!awoken) {
        awoken = true;
        Awake();
        // Awake may have switched things off; the nested refresh has then done the rest.
        if (!gameObject->IsActiveInHierarchy()) return;
    }
    if (enabled && !activeAndEnabled) {
        activeAndEnabled = true;
        Activated();
        OnEnable();
    } else if (!enabled && activeAndEnabled) {
        activeAndEnabled = false;
        Deactivated();
        OnDisable();
    }
}

void Component::RefreshListing() {
    ComponentLists& lists = gameObject->GetScene().ByType();
    if (enabled && gameObject->IsActiveInHierarchy()) lists.Add(*this);
    else lists.Remove(*this);
}

void Component::RunDestruction() {
    gameObject->GetScene().ByType().Remove(*this);
    if (activeAndEnabled) {
        activeAndEnabled = false;
        Deactivated();
        OnDisable();
    }
    LeftHierarchy();
    // A component that never awoke gets no OnDestroy.
    if (awoken) OnDestroy();
}

}  // namespace engine
