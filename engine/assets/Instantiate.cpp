/*
 * Copies an object tree in two passes. CopyObject creates objects and components depth first and
 * records each original with its copy in the clone context, then CopyFields hands that finished
 * map to the clone function of each registered field. CopyInto runs both passes in that order,
 * places the root and sets its active state last. The Instantiate forms only choose the source
 * object and the scene.
 */
#include "engine/assets/Instantiate.h"

#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Builds the whole tree first and copies the fields after, so that every reference into the tree
// finds its copy whatever the order of the objects.
class TreeCopy {
public:
    explicit TreeCopy(Scene& into) : scene(into) {}

    GameObject& CopyObject(const GameObject& source, Transform* parent, bool isRoot) {
        GameObject& copy = scene.CreateObject(source.name, parent);
        // The root stays inactive while it is built, so no hook sees a half-copied object.
        copy.SetActive(isRoot ? false : source.IsActiveSelf());
        copy.tag = source.tag;
        copy.SetLayer(source.GetLayer());
        const Transform& from = source.GetTransform();
        Transform& to = copy.GetTransform();
        to.SetLocalPosition(from.GetLocalPosition());
        to.SetLocalRotation(from.GetLocalRotation());
        to.SetLocalScale(from.GetLocalScale());
        // The object and its transform are recorded separately, so a reference to either one can
        // be matched to its copy.
        context.copies[&source] = &copy;
        context.copies[&from] = &to;
        // The new object already has a transform, filled in above, so the source's own is left out
        // here.
        for (const auto& component : source.GetAllComponents())
            if (component.get() != &from) CopyComponent(*component, copy);
        for (Transform* child : from.GetChildren()) CopyObject(child->GetGameObject(), &to, false);
        return copy;
    }

    void CopyFields() const {
        // The type lookup cannot give null here, because CopyComponent adds a pair only for a
        // component whose type it found.
        for (const auto& [from, to] : pairs)
            for (const FieldInfo* field : TypeRegistry::Instance().Of(*from)->AllFields()) field->clone(*from, *to, context);
    }

private:
    void CopyComponent(const Component& source, GameObject& copy) {
        const TypeInfo* info = TypeRegistry::Instance().Of(source);
        // A component without a usable type entry is dropped with a warning and the rest of the
        // tree is still copied. It gets no entry in the context either.
        if (!info || !info->create) {
            Log::Warning("Instantiate: '{}' has a {} that cannot be copied (not registered)", copy.name,
                         TypeRegistry::Instance().NameOf(source));
            return;
        }
        Component& made = copy.AddComponent(info->create());
        // The enabled flag is carried over here, apart from the registered fields and while the
        // root is still inactive.
        if (auto* behaviour = dynamic_cast<Behaviour*>(&made)) behaviour->SetEnabled(source.IsEnabled());
        context.copies[&source] = &made;
        pairs.emplace_back(&source, &made);
    }

    Scene& scene;
    CloneContext context;
    std::vector<std::pair<const Component*, Component*>> pairs;
};

}  // namespace

GameObject& CopyInto(Scene& scene, const GameObject& original, Transform* parent, bool keepWorldPose) {
    TreeCopy tree(scene);
    GameObject& copy = tree.CopyObject(original, parent, true);
    tree.CopyFields();
    if (keepWorldPose) {
        const Transform& from = original.GetTransform();
        Transform& to = copy.GetTransform();
        // Dividing by the parent's world scale keeps the size the original has in the world: an
        // original at 6 under a parent at 2 gets a local scale of 3.
        to.SetLocalScale(from.GetLossyScale() / (parent ? parent->GetLossyScale() : glm::vec3(1.0f)));
        to.SetPositionAndRotation(from.GetPosition(), from.GetRotation());
    }
    // Activation waits until fields and placement are final, so that hooks meet a finished object.
    // A copy of an inactive original stays inactive.
    copy.SetActive(original.IsActiveSelf());
    return copy;
}

GameObject& Instantiate(const Template& original, Transform* parent) {
    return Instantiate(original.Root(), parent, false);
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool keepWorldPose) {
    // A parent decides the scene, even when its scene is not the active one.
    Scene& scene = parent ? parent->GetGameObject().GetScene() : ActiveScene();
    return CopyInto(scene, original, parent, keepWorldPose);
}

}  // namespace engine
