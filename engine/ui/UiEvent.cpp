/*
 * Resolves a data-made binding at call time: the target's components are searched in order for a
 * registered method that fits, and each failure is logged with the owner's name.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void CallBinding(const UiEventBinding& binding, const Json& arguments, const std::string& owner) {
    GameObject* target = binding.target.Get();
    if (!target) {
        Log::Error("UI event of '{}': the target of '{}' is missing", owner, binding.method);
        return;
    }
    for (const auto& component : target->GetAllComponents()) {
        const TypeInfo* type = TypeRegistry::Instance().Of(*component);
        const MethodInfo* method = type ? type->FindMethod(binding.method) : nullptr;
        // Name and argument count both have to match; otherwise the search moves on, so a later
        // component can still take the call.
        if (!method || method->arity != arguments.size()) continue;
        LoadContext context;
        if (Fault fault = method->call(method->isStatic ? nullptr : component.get(), arguments, context))
            Log::Error("UI event of '{}': {}.{}: {}", owner, type->name, binding.method, *fault);
        // Ends the search even after a fault, so a binding calls at most one component.
        return;
    }
    Log::Error("UI event of '{}': '{}' has no registered method '{}' taking {} argument(s)", owner, target->name,
               binding.method, arguments.size());
}

}  // namespace engine
