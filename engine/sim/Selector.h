#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fault.h"

namespace engine {

class GameObject;
class Scene;
class TypeInfo;

// Which objects a script step or a dump means: "/A/B" (a path of names from a root), "name:X"
// (every object named X), "type:T" (every active object with a T or a type derived from it);
// a trailing "#k" picks the k-th match, counting from 0. Matches come in hierarchy order.
class Selector {
public:
    static Fault Parse(const std::string& text, Selector& out);

    std::vector<GameObject*> Select(const Scene& scene) const;
    const std::string& Text() const { return text; }

private:
    enum class Kind { Path, Name, Type };

    Kind kind = Kind::Path;
    std::string value;
    const TypeInfo* type = nullptr;
    std::optional<std::size_t> pick;
    std::string text;
};

}  // namespace engine
