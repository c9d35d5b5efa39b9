#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonKeys.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Codec.h"

namespace engine {

// A method to call by name when a UI event fires, as scene data sets it up: the first
// component of `target` whose type registers a method of that name taking the event's arguments.
struct UiEventBinding {
    Ref<GameObject> target;
    std::string method;
};

// Calls one binding with the event's arguments; faults are logged, naming `owner`.
void CallBinding(const UiEventBinding& binding, const Json& arguments, const std::string& owner);

// An event of a UI control: bindings from data, then listeners added in code.
template <class... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }

    void Invoke(const std::string& owner, Args... args) const {
        const Json arguments = Json::array({Json(args)...});
        for (const UiEventBinding& binding : std::vector<UiEventBinding>(bindings)) CallBinding(binding, arguments, owner);
        // A listener may add or remove listeners; this call reaches the ones there were.
        for (const auto& listener : std::vector<std::function<void(Args...)>>(listeners)) listener(args...);
    }

    std::vector<UiEventBinding> bindings;

private:
    std::vector<std::function<void(Args...)>> listeners;
};

// A binding is {"target": "path/to/object", "method": "Name"}.
template <>
struct Codec<UiEventBinding> {
    static Json Save(const UiEventBinding& binding, const SaveContext& context) {
        return {{"target", Codec<Ref<GameObject>>::Save(binding.target, context)}, {"method", binding.method}};
    }
    static Fault Load(const Json& in, UiEventBinding& out, LoadContext& context) {
        if (!in.is_object()) return "expected {\"target\": path, \"method\": name}";
        if (auto fault = CheckKeys(in, Json::json_pointer(), {"target", "method"})) return fault;
        if (!in.contains("method") || !in["method"].is_string() || in["method"].get<std::string>().empty())
            return "method: expected a method name";
        out.method = in["method"].get<std::string>();
        if (auto fault = Codec<Ref<GameObject>>::Load(in.value("target", Json()), out.target, context)) return "target: " + *fault;
        return {};
    }
    static void Clone(const UiEventBinding& from, UiEventBinding& to, const CloneContext& context) {
        Codec<Ref<GameObject>>::Clone(from.target, to.target, context);
        to.method = from.method;
    }
};

// An event is written as its bindings; listeners belong to the code that added them.
template <class... Args>
struct Codec<UiEvent<Args...>> {
    using Bindings = std::vector<UiEventBinding>;
    static Json Save(const UiEvent<Args...>& event, const SaveContext& context) { return Codec<Bindings>::Save(event.bindings, context); }
    static Fault Load(const Json& in, UiEvent<Args...>& out, LoadContext& context) { return Codec<Bindings>::Load(in, out.bindings, context); }
    static void Clone(const UiEvent<Args...>& from, UiEvent<Args...>& to, const CloneContext& context) {
        Codec<Bindings>::Clone(from.bindings, to.bindings, context);
    }
};

}  // namespace engine
