#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Fault.h"

namespace engine {

class Engine;
class ScriptedPointer;

// What a headless scenario run needs from the modules built on top of this one. Each module that
// can serve fills its part once at start-up; a part left empty is done without, or refused.
struct ScenarioServices {
    // Opens the store, analytics and haptics on the run's data directory, before the first scene.
    std::function<void(Engine& engine, const std::filesystem::path& dataDirectory)> open;
    // Writes an int entry of the key-value store; a fault when it cannot.
    std::function<Fault(const std::string& key, int value)> storeInt;
    // The pointer that pointer and drag steps drive.
    std::function<ScriptedPointer*(Engine& engine)> pointer;

    static ScenarioServices& Instance() {
        static ScenarioServices services;
        return services;
    }
};

}  // namespace engine
