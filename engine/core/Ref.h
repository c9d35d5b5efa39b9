/*
 * Keeps a shared handle block instead of the object and looks the target up through it on each
 * access, so a copy held past the target's destruction reads null rather than dangling.
 */
#pragma once

#include <compare>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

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
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Refs to two different destroyed targets compare equal, since both read null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<ObjectHandle> handle;
};

}  // namespace engine
