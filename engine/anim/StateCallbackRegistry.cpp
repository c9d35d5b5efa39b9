/*
 * Keeps one table of factories for the whole program, built on first use, and makes callbacks by
 * looking up their name.
 */
#include "engine/anim/StateCallbackRegistry.h"

namespace engine {

StateCallbackRegistry& StateCallbackRegistry::Instance() {
    static StateCallbackRegistry registry;
    return registry;
}

std::unique_ptr<StateCallback> StateCallbackRegistry::Create(const std::string& name) const {
    auto found = factories.find(name);
    return found == factories.end() ? nullptr : found->second();
}

}  // namespace engine
