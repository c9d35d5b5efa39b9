/*
 * Reads a skeleton's node list from JSON, looks nodes up in it and creates the ones a transform
 * hierarchy lacks. Parse adds nodes one at a time and checks each against those already added by
 * way of Resolve, so a parent has to come before its children. Build depends on that order, since
 * it hangs each new object under a parent found or made earlier.
 */
#include "engine/anim/Rig.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using Pointer = JsonReader::Pointer;

std::string Parent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Without a slash rfind gives npos, and adding 1 wraps it to 0, so "Hips" comes back whole.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::shared_ptr<Rig> Rig::Parse(const Json& data, LoadSite& site) {
    JsonReader reader(site);
    auto rig = std::make_shared<Rig>();
    if (!reader.Object(data, Pointer(), {"nodes"})) return nullptr;
    const Json* nodes = reader.Member(data, "nodes");
    if (!nodes || !nodes->is_array() || nodes->empty()) return reader.Fail(Pointer("/nodes"), "expected a non-empty array of nodes"), nullptr;
    for (std::size_t i = 0; i < nodes->size(); ++i) {
        const Pointer pointer = Pointer("/nodes") / i;
        const Json& entry = (*nodes)[i];
        Node node;
        if (!reader.Object(entry, pointer, {"path", "rest"}) || !reader.Name(entry, pointer, "path", node.path, true))
            return nullptr;
        if (const Json* rest = reader.Member(entry, "rest"))
            if (!reader.Vector3(*rest, pointer / "rest", node.restPosition)) return nullptr;
        const std::string parent = Parent(node.path);
        // Resolve also matches by last part: with only "Root/Hips" listed, "Hips" gives
        // "Root/Hips". Comparing the result with the parent itself accepts an exact path alone.
        if (!parent.empty() && rig->Resolve(parent) != parent)
            return reader.Fail(pointer / "path", "its parent '" + parent + "' is not listed before it"), nullptr;
        if (rig->Resolve(node.path) == node.path)
            return reader.Fail(pointer / "path", "listed twice"), nullptr;
        rig->nodes.push_back(std::move(node));
    }
    return rig;
}

std::string Rig::Resolve(const std::string& name) const {
    std::string found;
    for (const Node& node : nodes) {
        if (node.path == name) return node.path;
        if (LastPart(node.path) == name) {
            if (!found.empty()) return {};
            found = node.path;
        }
    }
    return found;
}

void Rig::Build(Transform& root) const {
    for (const Node& node : nodes) {
        // Nodes already there are left as they are, position included.
        if (root.Find(node.path)) continue;
        const std::string parent = Parent(node.path);
        Transform* under = parent.empty() ? &root : root.Find(parent);
        GameObject& created = root.GetGameObject().GetScene().CreateObject(LastPart(node.path), under);
        created.GetTransform().SetLocalPosition(node.restPosition);
    }
}

}  // namespace engine
