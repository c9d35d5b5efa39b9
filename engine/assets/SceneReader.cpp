/*
 * Builds game objects from scene JSON. An entry with a "template" key becomes a copy of that
 * template with the entry's changes laid over it, any other a new object, and both then read their
 * children by the same route. Each step that fails puts a fault in the shared load site and
 * returns null or false, which ends the whole read; objects made by then are not removed here. A
 * reference may name an object not read yet, so references wait in pending until Finish, which
 * must run after the last object.
 */
#include "engine/assets/SceneReader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectPath.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Each scale and position in data is a finite float, but their product down a hierarchy need not be.
bool PlacedFinitely(const Transform& transform) {
    // A scale of 1e30 under a parent scaled by 1e30 gives 1e60, far past the float limit of about
    // 3.4e38, so the matrix holds infinity. The test also catches the NaN that infinity times zero
    // gives.
    const glm::mat4& world = transform.GetLocalToWorldMatrix();
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (!std::isfinite(world[column][row])) return false;
    // Goes down the tree because a template's copy brings children, whose world matrices change
    // with the placement of the root.
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (!PlacedFinitely(transform.GetChild(i))) return false;
    return true;
}

}  // namespace

GameObject* SceneReader::ReadObject(const Json& data, const Pointer& at, Transform* parent) {
    if (!data.is_object()) {
        site.Fail(at, "expected an object");
        return nullptr;
    }
    return data.contains("template") ? CreateInstance(data, at, parent) : CreatePlain(data, at, parent);
}

GameObject* SceneReader::CreatePlain(const Json& data, const Pointer& at, Transform* parent) {
    if (!site.CheckKeys(data, at, {"name", "tag", "layer", "active", "transform", "components", "children"})) return nullptr;
    // The object joins the scene under its parent before its keys are read, and keeps this name
    // when the data gives none.
    GameObject& object = scene.CreateObject("GameObject", parent);
    ++made;
    // A new object has no children yet, so this tests its own matrix only; each child is tested in
    // turn when it is read.
    if (!ApplyObjectKeys(object, data, at) || !CheckPlacement(object, at)) return nullptr;
    if (data.contains("components") && !AddComponents(object, data["components"], at / "components")) return nullptr;
    return ReadChildren(object, data, at) ? &object : nullptr;
}

GameObject* SceneReader::CreateInstance(const Json& data, const Pointer& at, Transform* parent) {
    if (!site.CheckKeys(data, at, {"template", "name", "tag", "layer", "active", "transform", "components", "overrides", "children"}))
        return nullptr;
    if (!data["template"].is_string()) {
        site.Fail(at / "template", "expected a template name");
        return nullptr;
    }
    const std::string name = data["template"].get<std::string>();
    std::shared_ptr<const Template> loaded;
    if (auto fault = site.Database().Load(name, loaded)) {
        site.Fail(at / "template", *fault);
        return nullptr;
    }
    // Asked before copying, because CopyInto makes the whole tree in one call.
    if (!AffordCopy(*loaded, name, at)) return nullptr;
    // Without the world pose the copy keeps the template's local placement under the new parent,
    // and the "transform" key then replaces just the parts it names.
    GameObject& object = CopyInto(scene, loaded->Root(), parent, false);
    if (!ApplyObjectKeys(object, data, at)) return nullptr;
    if (data.contains("components") && !PatchComponents(object, data["components"], at / "components")) return nullptr;
    if (data.contains("overrides") && !ApplyOverrides(object, data["overrides"], at / "overrides")) return nullptr;
    // Comes after the overrides, since those can move or scale objects deep inside the copy. One
    // walk from the root then covers them all.
    if (!CheckPlacement(object, at)) return nullptr;
    // Children from the data come last, so the override paths above can match only objects that
    // the template brought.
    return ReadChildren(object, data, at) ? &object : nullptr;
}

bool SceneReader::AffordCopy(const Template& copied, const std::string& name, const Pointer& at) {
    // Only objects from templates count towards the limit; plain ones add to made alone. With 300
    // made by earlier instances and a template of 50, after is 350, and reaching the limit exactly
    // is allowed. Both counters change only once the copy is accepted, so a refusal leaves them as
    // they were.
    const std::size_t after = madeByInstances + copied.ObjectCount();
    if (after > Template::kMaxObjects) {
        site.Fail(at / "template", fmt::format("a copy of '{}' ({} objects) would bring the objects this file's instances "
                                               "make to {}; at most {} may be made",
                                               name, copied.ObjectCount(), after, Template::kMaxObjects));
        return false;
    }
    madeByInstances = after;
    made += copied.ObjectCount();
    return true;
}

bool SceneReader::CheckPlacement(const GameObject& object, const Pointer& at) {
    if (PlacedFinitely(object.GetTransform())) return true;
    site.Fail(at, "placed beyond the range of a float: its position or scale times its parents' scales is infinite");
    return false;
}

bool SceneReader::ReadChildren(GameObject& object, const Json& data, const Pointer& at) {
    if (!data.contains("children")) return true;
    const Json& children = data["children"];
    if (!children.is_array()) {
        site.Fail(at / "children", "expected an array of objects");
        return false;
    }
    // Each level adds its key and index to the pointer, so a fault in the third child is placed
    // under "/children/2" of its parent. The first bad child ends the loop.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!ReadObject(children[i], at / "children" / i, &object.GetTransform())) return false;
    return true;
}

// Serves plain objects, instances and override targets alike. A key the data leaves out changes
// nothing, so a new object keeps its default and a copy keeps what the template set. Keys are
// applied one by one, so those before a faulty one have already taken effect.
bool SceneReader::ApplyObjectKeys(GameObject& object, const Json& data, const Pointer& at) {
    for (const char* key : {"name", "tag"}) {
        if (!data.contains(key)) continue;
        if (!data[key].is_string()) {
            site.Fail(at / key, "expected a string");
            return false;
        }
        (std::string_view(key) == "name" ? object.name : object.tag) = data[key].get<std::string>();
    }
    if (data.contains("layer")) {
        const Json& layer = data["layer"];
        // A layer given as a number is not looked up: anything but a string yields nullopt, so one
        // test catches both the wrong kind and the unknown name, and the message tells them apart.
        auto found = layer.is_string() ? Layers::FromName(layer.get<std::string>()) : std::nullopt;
        if (!found) {
            site.Fail(at / "layer", layer.is_string() ? "unknown layer " + Quoted(layer.get<std::string>())
                                                      : "expected a layer name");
            return false;
        }
        object.SetLayer(*found);
    }
    if (data.contains("active")) {
        if (!data["active"].is_boolean()) {
            site.Fail(at / "active", "expected true or false");
            return false;
        }
        object.SetActive(data["active"].get<bool>());
    }
    return !data.contains("transform") || ApplyTransform(object.GetTransform(), data["transform"], at / "transform");
}

bool SceneReader::ApplyTransform(Transform& transform, const Json& data, const Pointer& at) {
    if (!data.is_object()) {
        site.Fail(at, "expected an object with position, rotation and scale");
        return false;
    }
    if (!site.CheckKeys(data, at, {"position", "rotation", "scale"})) return false;
    LoadContext context = ContextAt(at);
    // Starts from the present local values, so that {"scale": [2, 2, 2]} alone keeps position and
    // rotation.
    glm::vec3 position = transform.GetLocalPosition(), scale = transform.GetLocalScale();
    glm::quat rotation = transform.GetLocalRotation();
    Fault fault;
    // Each condition loads a key and keeps its fault. A key that is missing or loads well makes
    // the condition false, so the next one is tried; the first failure ends the chain with fault
    // set.
    if (data.contains("position") && (fault = Codec<glm::vec3>::Load(data["position"], position, context))) {
        site.Fail(at / "position", *fault);
    } else if (data.contains("rotation") && (fault = Codec<glm::quat>::Load(data["rotation"], rotation, context))) {
        site.Fail(at / "rotation", *fault);
    } else if (data.contains("scale") && (fault = Codec<glm::vec3>::Load(data["scale"], scale, context))) {
        site.Fail(at / "scale", *fault);
    }
    if (fault) return false;
    // Reached only when every given key has loaded, so a faulty rotation does not leave the object
    // with a new position.
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    return true;
}

const TypeInfo* SceneReader::ComponentType(const Json& entry, const Pointer& at) {
    if (!entry.is_object()) {
        site.Fail(at, "expected a component: {\"type\", \"enabled\", \"fields\"}");
        return nullptr;
    }
    if (!site.CheckKeys(entry, at, {"type", "enabled", "fields"})) return nullptr;
    if (!entry.contains("type") || !entry["type"].is_string()) {
        site.Fail(at / "type", "expected a component type name");
        return nullptr;
    }
    const std::string name = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    // A null type is returned as the failure, with the fault already kept.
    if (!type) site.Fail(at / "type", "unknown component type " + Quoted(name));
    return type;
}

bool SceneReader::ForEachComponentEntry(const Json& list, const Pointer& at, const ComponentVisit& visit) {
    if (!list.is_array()) {
        site.Fail(at, "expected an array of components");
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TypeInfo* type = ComponentType(list[i], at / i);
        // No fault is added here when visit returns false, so a visitor must record its own before
        // it does; otherwise the read would stop without a reason.
        if (!type || !visit(*type, list[i], at / i)) return false;
    }
    return true;
}

bool SceneReader::AddComponents(GameObject& object, const Json& list, const Pointer& at) {
    return ForEachComponentEntry(list, at, [&](const TypeInfo& type, const Json& entry, const Pointer& here) {
        // A registered type may lack a create function. PatchComponents can still change such a
        // component on an instance, but an entry cannot add one.
        if (!type.create) {
            site.Fail(here / "type", Quoted(type.name) + " cannot be added from data");
            return false;
        }
        // Attached first and filled afterwards, so "enabled" and the fields are applied to a
        // component that already belongs to its object.
        return ApplyComponent(object.AddComponent(type.create()), type, entry, here);
    });
}

bool SceneReader::PatchComponents(GameObject& object, const Json& list, const Pointer& at) {
    return ForEachComponentEntry(list, at, [&](const TypeInfo& type, const Json& entry, const Pointer& here) {
        const auto& components = object.GetAllComponents();
        // Takes the first component of the type. When an object has two of them, two entries
        // naming that type both change the first one.
        auto found = std::find_if(components.begin(), components.end(),
                                  [&](const auto& c) { return TypeRegistry::Instance().Of(*c) == &type; });
        if (found == components.end()) {
            site.Fail(here / "type", Quoted(object.name) + " has no " + type.name + " to override");
            return false;
        }
        return ApplyComponent(**found, type, entry, here);
    });
}

bool SceneReader::ApplyComponent(Component& component, const TypeInfo& type, const Json& entry, const Pointer& at) {
    if (entry.contains("enabled")) {
        const Json& enabled = entry["enabled"];
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        if (!enabled.is_boolean()) {
            site.Fail(at / "enabled", "expected true or false");
            return false;
        }
        // "enabled": true is accepted on any component and does nothing where there is no
        // behaviour to switch; only false is refused there.
        if (!behaviour && !enabled.get<bool>()) {
            site.Fail(at / "enabled", type.name + " cannot be disabled: only behaviours can");
            return false;
        }
        if (behaviour) behaviour->SetEnabled(enabled.get<bool>());
    }
    if (!entry.contains("fields")) return true;
    const Json& fields = entry["fields"];
    if (!fields.is_object()) {
        site.Fail(at / "fields", "expected an object of field values");
        return false;
    }
    for (const auto& [name, value] : fields.items()) {
        // An unknown name is a fault, so a misspelt field cannot pass unnoticed. Fields loaded
        // before it keep their new values.
        const FieldInfo* field = type.FindField(name);
        if (!field) {
            site.Fail(at / "fields" / name, type.name + " has no field " + Quoted(name));
            return false;
        }
        // Made anew for each field, so that a reference queued while loading it remembers this
        // field's pointer and Finish can report the fault there.
        LoadContext context = ContextAt(at / "fields" / name);
        if (auto fault = field->load(component, value, context)) {
            site.Fail(at / "fields" / name, *fault);
            return false;
        }
    }
    return true;
}

bool SceneReader::ApplyOverrides(GameObject& root, const Json& list, const Pointer& at) {
    if (!list.is_array()) {
        site.Fail(at, "expected an array of overrides");
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
            site.Fail(at / i, "expected an override with a \"path\" below the instance");
            return false;
        }
        // "children" and "overrides" are not allowed here: an override changes an object the
        // template has and cannot add one.
        if (!site.CheckKeys(entry, at / i, {"path", "name", "tag", "layer", "active", "transform", "components"})) return false;
        const std::string path = entry["path"].get<std::string>();
        // The empty path is the instance's root itself. The search sees names as the earlier
        // entries left them, so after one that renames "Body" to "Hull", a later path has to say
        // "Hull".
        const std::vector<GameObject*> targets = ObjectPath::FindBelow(root, path);
        // Siblings may share a name, so a path can match several objects; that is refused rather
        // than settled by picking one.
        if (targets.size() != 1) {
            site.Fail(at / i / "path", (targets.empty() ? "no object at " : "several objects at ") + Quoted(path) +
                                           " in the template");
            return false;
        }
        if (!ApplyObjectKeys(*targets[0], entry, at / i)) return false;
        if (entry.contains("components") && !PatchComponents(*targets[0], entry["components"], at / i / "components"))
            return false;
    }
    return true;
}

LoadContext SceneReader::ContextAt(const Pointer& at) {
    LoadContext context;
    // Only queues the reference, because its target may stand later in the file. The pointer is
    // captured by value since the caller's is often a temporary, gone before Finish runs. The
    // reader is captured by address, so it must outlive the context.
    context.resolve = [this, at](const std::string& path, LoadContext::Assign assign) -> Fault {
        // Returned without a place; the code that called the codec adds the field's pointer.
        if (!path.starts_with('/')) return "expected a path from a root of the file, such as \"/Truck/Gun\"";
        pending.push_back({at, path, std::move(assign)});
        return {};
    };
    // Assets are loaded at once, unlike references, as they do not depend on which objects have
    // been read.
    context.asset = [this](const std::type_info& kind, const std::string& name, LoadContext::AssetOut& out) {
        return site.Database().LoadAny(kind, name, out);
    };
    return context;
}

bool SceneReader::Finish() {
    for (const PendingReference& reference : pending) {
        // Searches the whole scene rather than just the objects read from this file, so an equal
        // path from elsewhere in the scene also counts as a match.
        const std::vector<GameObject*> targets = ObjectPath::Find(scene, reference.path);
        Fault fault;
        if (targets.empty()) fault = "no object at " + Quoted(reference.path);
        else if (targets.size() > 1) fault = Quoted(reference.path) + " names " + std::to_string(targets.size()) + " objects";
        else fault = reference.assign(*targets[0]);
        // Covers a path with no match, one with several, and a single target that assign itself
        // turned down. References handled before the fault stay assigned.
        if (fault) {
            site.Fail(reference.at, *fault);
            return false;
        }
    }
    // Emptied only after all have been assigned, so calling Finish again does not assign them
    // twice.
    pending.clear();
    // Also false when an earlier read failed, even if every queued reference found its object.
    return !site.Failed();
}

}  // namespace engine
