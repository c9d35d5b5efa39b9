#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/Codec.h"

namespace engine {

class Component;

// A registered field of a component: its name, and how it goes to and from data.
struct FieldInfo {
    std::string name;
    std::function<Json(const Component&, const SaveContext&)> save;
    std::function<Fault(Component&, const Json&, LoadContext&)> load;
    std::function<void(const Component&, Component&, const CloneContext&)> clone;
};

// A value a state dump shows that is not a setting: what an animator plays, what a renderer draws.
// Read only, so data never loads it and a copy never takes it over.
struct StateInfo {
    std::string name;
    std::function<Json(const Component&)> save;
};

// A static member of a game class, kept across scene loads; dumped as "Class.field".
struct StaticFieldInfo {
    std::string name;
    std::function<Json(const SaveContext&)> save;
    std::function<Fault(const Json&, LoadContext&)> load;
};

// A method callable by name: from delayed calls, animation events, UI bindings and scripts.
// `self` is null for a static method. Arguments come as a JSON array.
struct MethodInfo {
    std::string name;
    std::size_t arity = 0;
    bool isStatic = false;
    std::function<Fault(Component* self, const Json& args, LoadContext&)> call;
};

// Everything the registry knows about one component type.
class TypeInfo {
public:
    TypeInfo(std::string typeName, std::type_index typeIndex) : name(std::move(typeName)), type(typeIndex) {}

    std::string name;
    std::type_index type;
    std::optional<std::type_index> baseType;
    std::function<std::unique_ptr<Component>()> create;  // null for types that cannot be added from data
    std::vector<FieldInfo> fields;
    std::vector<StateInfo> state;
    std::vector<StaticFieldInfo> statics;
    std::vector<MethodInfo> methods;

    const TypeInfo* Base() const;
    bool IsA(const TypeInfo& other) const;
    // Own and inherited, base classes' first.
    std::vector<const FieldInfo*> AllFields() const;
    // Own and inherited, base classes' first.
    std::vector<const StateInfo*> AllState() const;
    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
};

}  // namespace engine
