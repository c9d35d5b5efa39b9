/*
 * Turns a selector's text into a kind, a value and an optional index, then walks a scene with
 * them. Parse looks the component type up at once, so an unknown type is reported before any scene
 * is searched, and Select can dereference the stored type without a check. Select keeps no
 * results, so each call reflects the scene as it is then.
 */
#include "engine/sim/Selector.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

bool HasComponentOf(const GameObject& object, const TypeInfo& type) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    return std::any_of(object.GetAllComponents().begin(), object.GetAllComponents().end(), [&](const auto& c) {
        const TypeInfo* info = registry.Of(*c);
        return info && info->IsA(type);
    });
}

}  // namespace

Fault Selector::Parse(const std::string& text, Selector& out) {
    Selector parsed;
    parsed.text = text;
    std::string body = text;
    // The suffix is cut off only when everything after the last '#' reads as a number:
    // "name:Box#2" looks for "Box" and picks 2, while "name:Box#a" looks for the whole "Box#a".
    if (auto hash = body.rfind('#'); hash != std::string::npos && hash + 1 < body.size()) {
        std::size_t k = 0;
        const char* end = body.data() + body.size();
        auto [stop, error] = std::from_chars(body.data() + hash + 1, end, k);
        if (stop == end && error == std::errc()) {
            parsed.pick = k;
            body.erase(hash);
        }
    }
    if (body.starts_with("/") && body.size() > 1) {
        parsed.kind = Kind::Path;
        parsed.value = body;
    } else if (body.starts_with("name:") && body.size() > 5) {
        parsed.kind = Kind::Name;
        parsed.value = body.substr(5);
    } else if (body.starts_with("type:")) {
        parsed.kind = Kind::Type;
        parsed.value = body.substr(5);
        parsed.type = TypeRegistry::Instance().Find(parsed.value);
        if (!parsed.type) return "selector '" + text + "': unknown component type '" + parsed.value + "'";
    } else {
        return "selector '" + text + "': expected /A/B, name:X or type:T, optionally followed by #k";
    }
    // Assigned only on success, so a faulty text leaves the caller's selector as it was.
    out = std::move(parsed);
    return {};
}

std::vector<GameObject*> Selector::Select(const Scene& scene) const {
    std::vector<GameObject*> found;
    if (kind == Kind::Path) {
        found = ObjectPath::Find(scene, value);
    } else {
        // Names match inactive objects too; types match only objects active in the hierarchy.
        scene.ForEachObject([&](GameObject& object) {
            const bool match = kind == Kind::Name ? object.name == value
                                                  : object.IsActiveInHierarchy() && HasComponentOf(object, *type);
            if (match) found.push_back(&object);
        });
    }
    if (!pick) return found;
    // An index past the last match gives an empty result, not a fault.
    if (*pick >= found.size()) return {};
    return {found[*pick]};
}

}  // namespace engine
