#pragma once

#include <compare>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

// Stops the process with one line on stderr: the Ref's type and, for a stale one, what its target
// was. Debug and asan builds call it when a null or stale Ref is dereferenced.
[[noreturn]] void StopOnEmptyRef(const std::type_info& type, const ObjectHandle* handle);
// A C++ type as its source names it ("engine::Animator").
std::string ReadableTypeName(const std::type_info& type);

// A weak handle to an object or component: reads as null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? target->Handle() : nullptr) {}
    Ref(T& target) : handle(target.Handle()) {}
    // Goes through the live pointer, so a Ref whose target is already gone converts to an empty
    // one.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* target = handle ? handle->target : nullptr;
        return target ? static_cast<T*>(target) : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Refs to two different destroyed targets compare equal, since both read null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* target = Get();
#ifndef NDEBUG
        if (!target) StopOnEmptyRef(typeid(T), handle.get());
#endif
        return target;
    }

    std::shared_ptr<ObjectHandle> handle;
};

}  // namespace engine
