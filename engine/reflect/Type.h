/*
 * Turns member pointers and functions into the type-erased closures a TypeInfo stores, so that
 * loading, saving, cloning and calls by name can work on a plain Component. Builder calls append
 * an entry or set the base type, and return the builder so that they chain. The closures downcast
 * the Component they are given to T without a check, so the caller must pass a T or something
 * derived from it. Calls by name run through AddMethod's closure into CallWith, which decodes the
 * JSON arguments before anything is invoked.
 */
#pragma once

#include <tuple>
#include <type_traits>

#include "engine/reflect/TypeInfo.h"

namespace engine {

// The builder a component's static Reflect(Type<T>&) fills in: fields, statics, methods, base.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& typeInfo) : info(typeInfo) {}

    template <class B>
    Type& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Only the type index is kept and it is looked up on use, so B may be registered after T.
        // Until then the chain of bases ends at T.
        info.baseType = std::type_index(typeid(B));
        return *this;
    }

    template <class V>
    Type& Field(std::string name, V T::*member) {
        // The codec is picked from the member's declared type at compile time. Load writes
        // straight into the member, so a vector that faults at element 2 keeps the new elements 0
        // and 1.
        info.fields.push_back({std::move(name),
                               [member](const Component& c, const SaveContext& ctx) {
                                   return Codec<V>::Save(static_cast<const T&>(c).*member, ctx);
                               },
                               [member](Component& c, const Json& in, LoadContext& ctx) {
                                   return Codec<V>::Load(in, static_cast<T&>(c).*member, ctx);
                               },
                               [member](const Component& from, Component& to, const CloneContext& ctx) {
                                   Codec<V>::Clone(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, ctx);
                               }});
        return *this;
    }

    // A value the class keeps behind a getter and a setter. Only for values that load at once:
    // a reference would resolve after the setter has run.
    template <class V>
    Type& Property(std::string name, V (T::*getter)() const, void (T::*setter)(const V&)) {
        info.fields.push_back({std::move(name),
                               [getter](const Component& c, const SaveContext& ctx) {
                                   return Codec<V>::Save((static_cast<const T&>(c).*getter)(), ctx);
                               },
                               [getter, setter](Component& c, const Json& in, LoadContext& ctx) -> Fault {
                                   // Decoding starts from the current value and works on a local,
                                   // so the setter runs once, and only with a value that loaded
                                   // without a fault.
                                   V value = (static_cast<T&>(c).*getter)();
                                   if (auto fault = Codec<V>::Load(in, value, ctx)) return fault;
                                   (static_cast<T&>(c).*setter)(value);
                                   return {};
                               },
                               [getter, setter](const Component& from, Component& to, const CloneContext& ctx) {
                                   // The copy goes through the target's setter, so whatever the
                                   // setter does besides storing the value happens on the clone
                                   // too.
                                   V value = (static_cast<T&>(to).*getter)();
                                   Codec<V>::Clone((static_cast<const T&>(from).*getter)(), value, ctx);
                                   (static_cast<T&>(to).*setter)(value);
                               }});
        return *this;
    }

    // What a state dump shows of a component beyond its fields: `describe` reads the component
    // and may use its private members, being written inside the class's Reflect.
    template <class Describe>
    Type& State(std::string name, Describe describe) {
        // There is no load or clone here, which is what keeps state out of scene data and copies.
        info.state.push_back({std::move(name), [describe](const Component& c) -> Json { return describe(static_cast<const T&>(c)); }});
        return *this;
    }

    template <class V>
    Type& Static(std::string name, V* variable) {
        // The closures hold the variable's address and read it at each save, so it must live as
        // long as the registry.
        info.statics.push_back({std::move(name), [variable](const SaveContext& ctx) { return Codec<V>::Save(*variable, ctx); },
                                [variable](const Json& in, LoadContext& ctx) { return Codec<V>::Load(in, *variable, ctx); }});
        return *this;
    }

    template <class R, class... Args>
    Type& Method(std::string name, R (T::*method)(Args...)) {
        // The call goes through a member pointer, so a virtual method still reaches the override
        // of the object's real class.
        return AddMethod<Args...>(std::move(name), false,
                                  [method](Component* self, auto&&... values) { (static_cast<T*>(self)->*method)(values...); });
    }

    // Getters are callable by name too, for scripts and data bindings; their result is dropped.
    template <class R, class... Args>
    Type& Method(std::string name, R (T::*method)(Args...) const) {
        // A pointer to a const method is a different type from the one above, so getters need this
        // overload to match.
        return AddMethod<Args...>(std::move(name), false, [method](Component* self, auto&&... values) {
            (static_cast<const T*>(self)->*method)(values...);
        });
    }

    template <class R, class... Args>
    Type& StaticMethod(std::string name, R (*function)(Args...)) {
        // The component argument is ignored, so callers may pass null for a static method.
        return AddMethod<Args...>(std::move(name), true, [function](Component*, auto&&... values) { function(values...); });
    }

private:
    template <class... Args, class Invoke>
    Type& AddMethod(std::string name, bool isStatic, Invoke invoke) {
        // The arity is recorded beside the closure so that callers can check it without calling.
        // Parameter types are decayed because the decoded values need storage of their own: a
        // const std::string& parameter is held as a std::string.
        info.methods.push_back({std::move(name), sizeof...(Args), isStatic,
                                [invoke](Component* self, const Json& args, LoadContext& ctx) -> Fault {
                                    return CallWith<std::decay_t<Args>...>(
                                        args, ctx, [&](auto&&... values) { invoke(self, values...); });
                                }});
        return *this;
    }

    // Decodes each argument with its kind's codec, then makes the call.
    template <class... Args, class Call>
    static Fault CallWith(const Json& args, LoadContext& ctx, Call call) {
        // Null stands for an empty list, so a method without parameters can be called with no
        // arguments given. The count must match exactly: [1] for a two-parameter method is
        // refused.
        const Json list = args.is_null() ? Json::array() : args;
        if (!list.is_array() || list.size() != sizeof...(Args))
            return "expected " + std::to_string(sizeof...(Args)) + " argument(s)";
        // The tuple is default-constructed before decoding, so each decayed parameter type needs a
        // default constructor.
        std::tuple<Args...> values;
        Fault fault;
        std::size_t index = 0;
        // The comma fold runs left to right, so index follows the parameter order. After the first
        // fault the remaining loads are skipped and that fault is the one reported.
        std::apply([&](auto&... value) {
            ((fault = fault ? fault : Codec<std::decay_t<decltype(value)>>::Load(list[index], value, ctx), ++index), ...);
        }, values);
        if (fault) return fault;
        // The values are passed as lvalues of the tuple, so a method that takes a non-const
        // reference changes only this temporary copy.
        std::apply(call, values);
        return {};
    }

    // Must outlive the builder, but the closures capture nothing of the builder itself, so it can
    // be a local that ends once Reflect returns.
    TypeInfo& info;
};

}  // namespace engine
