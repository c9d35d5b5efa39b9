#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/sim/Selector.h"

namespace engine {

class GameObject;

// The whole state of a run as one JSON object: the seed, clocks, the scene, every registered
// static, the objects with every registered field and state value of their components, the log,
// and the sections other modules contribute ("store", "analytics", "haptics"), which read as empty
// until one does.
class StateDump {
public:
    using Section = std::function<Json()>;

    // Registering a key again replaces its contributor; a null one takes it back.
    static void AddSection(const std::string& key, Section section);

    // The objects are those the selectors pick, or all of them when there is no selector.
    static Json Capture(const std::string& name, const std::vector<Selector>& select = {});
    static Json DescribeObject(const GameObject& object);
};

}  // namespace engine
