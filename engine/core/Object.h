#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; the object clears it when it dies.
struct ObjectHandle {
    Object* target;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object() : handle(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handle->target = nullptr; }

    const std::shared_ptr<ObjectHandle>& Handle() const { return handle; }

private:
    std::shared_ptr<ObjectHandle> handle;
};

}  // namespace engine
