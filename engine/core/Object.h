#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; the object clears it when it dies.
struct ObjectHandle {
    explicit ObjectHandle(Object* object) : target(object) {}
    Object* target;
#ifndef NDEBUG
    std::string epitaph;  // what the target was ("Zombie on '/Zombie 1'"), for a stale Ref's stop
#endif
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object() : handle(std::make_shared<ObjectHandle>(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handle->target = nullptr; }

    const std::shared_ptr<ObjectHandle>& Handle() const { return handle; }

private:
    std::shared_ptr<ObjectHandle> handle;
};

}  // namespace engine
