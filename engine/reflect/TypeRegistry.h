#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Type.h"

// Registers a component type under its C++ name, so that the name is written once:
// HORDE_TYPE(Zombie), HORDE_TYPE(Cars::Car).
#define HORDE_TYPE(T) ::engine::TypeRegistry::Instance().Register<T>(#T)

namespace engine {

template <class T>
concept Reflectable = requires(Type<T>& type) { T::Reflect(type); };

// Every component type by name and by C++ type. The one registry serves data loading, cloning,
// calls by name and state dumps.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers T under `name`, filled in by T::Reflect when T has one. Registering again is a no-op.
    template <class T>
    TypeInfo& Register(const std::string& name) {
        if (TypeInfo* existing = FindMutable(std::type_index(typeid(T)))) return *existing;
        TypeInfo& info = Add(name, std::type_index(typeid(T)));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (Reflectable<T>) {
            Type<T> builder(info);
            T::Reflect(builder);
        }
        return info;
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    const TypeInfo* Of(const Component& component) const;
    std::string NameOf(const Component& component) const;
    // In registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types; }

    // Calls a method without arguments by name; false when the type has no such method.
    bool CallByName(Component& component, const std::string& method) const;

private:
    TypeInfo& Add(const std::string& name, std::type_index type);
    TypeInfo* FindMutable(std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

}  // namespace engine
