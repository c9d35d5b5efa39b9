/*
 * Keeps the table of component types and answers lookups by name, by C++ type and up the chain of
 * bases. The registry owns each TypeInfo through a unique_ptr and both maps point into that
 * storage, so addresses stay valid as the list grows. TypeInfo's inherited lookups come back to
 * the same registry to find each base.
 */
#include "engine/reflect/TypeRegistry.h"

#include <set>

#include "engine/core/Component.h"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    types.push_back(std::make_unique<TypeInfo>(name, type));
    TypeInfo& info = *types.back();
    // A second type under the same name takes over the name lookup, while the first stays
    // reachable by its C++ type.
    byName[name] = &info;
    byType.emplace(type, &info);
    return info;
}

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

// typeid on the reference gives the object's real class. The match is exact: an unregistered
// subclass of a registered type yields null.
const TypeInfo* TypeRegistry::Of(const Component& component) const { return Find(std::type_index(typeid(component))); }

std::string TypeRegistry::NameOf(const Component& component) const {
    const TypeInfo* info = Of(component);
    return info ? info->name : typeid(component).name();
}

bool TypeRegistry::CallByName(Component& component, const std::string& method) const {
    const TypeInfo* info = Of(component);
    const MethodInfo* found = info ? info->FindMethod(method) : nullptr;
    if (!found || found->arity != 0) return false;
    LoadContext none;
    // A returned fault counts as failure, so false can also mean that the method was found but its
    // call was refused.
    return !found->call(found->isStatic ? nullptr : &component, Json::array(), none);
}

// Null both for a root type and for a base that is not registered, which ends the loops below.
const TypeInfo* TypeInfo::Base() const { return baseType ? TypeRegistry::Instance().Find(*baseType) : nullptr; }

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all;
    // Recursion puts the furthest base first. The pointers lead into the fields vectors, so adding
    // a field to a type later can invalidate them.
    if (const TypeInfo* base = Base()) all = base->AllFields();
    for (const FieldInfo& field : fields) all.push_back(&field);
    return all;
}

std::vector<const StateInfo*> TypeInfo::AllState() const {
    std::vector<const StateInfo*> all;
    if (const TypeInfo* base = Base()) all = base->AllState();
    for (const StateInfo& entry : state) all.push_back(&entry);
    return all;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    // The search starts at the most derived type, so a field declared again there hides the base's
    // one, though AllFields lists both.
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const FieldInfo& field : t->fields)
            if (field.name == fieldName) return &field;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const MethodInfo& method : t->methods)
            if (method.name == methodName) return &method;
    return nullptr;
}

}  // namespace engine
