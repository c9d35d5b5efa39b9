#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/StateCallback.h"

// Registers a state callback type under its C++ name, written once: HORDE_STATE_CALLBACK(Position).
#define HORDE_STATE_CALLBACK(T) ::engine::StateCallbackRegistry::Instance().Register<T>(#T)

namespace engine {

// State callback types by the name controller data gives them.
class StateCallbackRegistry {
public:
    static StateCallbackRegistry& Instance();

    // Registering a name again replaces its type.
    template <class T>
    void Register(const std::string& name) {
        factories[name] = [] { return std::unique_ptr<StateCallback>(std::make_unique<T>()); };
    }

    bool Has(const std::string& name) const { return factories.contains(name); }
    // Null for a name nobody registered.
    std::unique_ptr<StateCallback> Create(const std::string& name) const;

private:
    std::map<std::string, std::function<std::unique_ptr<StateCallback>()>, std::less<>> factories;
};

}  // namespace engine
