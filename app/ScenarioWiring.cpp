/*
 * Fills the hooks through which a headless scenario reaches the services and the input. The open
 * hook starts the local services, adds an input system and registers three dump sections; the
 * other two store a number and hand out a pointer that scripts can move. The sections ask for the
 * current service each time they are called.
 */
#include "app/ScenarioWiring.h"

#include <memory>
#include <variant>

#include "engine/assets/ScenarioServices.h"
#include "engine/assets/ScriptedPointer.h"
#include "engine/assets/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"

namespace horde {
namespace {

using engine::Json;

// Script steps reach the input module's scripted backend through the scenario's pointer seam.
class ScriptedInputPointer : public engine::ScriptedPointer {
public:
    // Keeps a reference only, so the backend must outlive this adapter.
    explicit ScriptedInputPointer(engine::ScriptedInput& scripted) : input(scripted) {}
    void SetPointer(bool held, glm::vec2 position) override { input.SetPointer(held, position); }
    void AddMotion(glm::vec2 pixels) override { input.AddMotion(pixels); }

private:
    engine::ScriptedInput& input;
};

Json StoreSection() {
    Json entries = Json::object();
    // Each value is written as the type the store holds it in, so a stored number is a JSON number
    // and not text. The key is captured under a name of its own because it is a structured
    // binding.
    for (const auto& [key, value] : engine::KeyValueStore::Current().All())
        std::visit([&, name = key](const auto& held) { entries[name] = held; }, value);
    return entries;
}

Json AnalyticsSection() {
    Json events = Json::array();
    // An event without parameters still gets its "params" entry, holding a default Json, so every
    // entry has the same two keys.
    for (const engine::AnalyticsEvent& event : engine::Analytics::Current().Reported())
        events.push_back({{"name", event.name}, {"params", event.params ? Json(*event.params) : Json()}});
    return events;
}

Json HapticsSection() {
    Json patterns = Json::array();
    for (const engine::HapticRequest& request : engine::Haptics::Current().Requests())
        patterns.push_back(engine::HapticTypeName(request.type));
    return patterns;
}

}  // namespace

void WireScenarioServices() {
    auto& services = engine::ScenarioServices::Instance();
    services.open = [](engine::Engine& engine, const std::filesystem::path& dataDirectory) {
        engine::OpenLocalServices(dataDirectory);
        engine.AddSystem<engine::InputSystem>();
        engine::StateDump::AddSection("store", StoreSection);
        engine::StateDump::AddSection("analytics", AnalyticsSection);
        engine::StateDump::AddSection("haptics", HapticsSection);
    };
    // Storing reports no failure here: the empty fault is returned whatever the key or value.
    services.storeInt = [](const std::string& key, int value) -> engine::Fault {
        engine::KeyValueStore::Current().SetInt(key, value);
        return {};
    };
    services.pointer = [](engine::Engine& engine) -> engine::ScriptedPointer* {
        // The static owns the adapter, so the caller gets a borrowed pointer. Each call replaces
        // it, which ends the one handed out before; callers must ask again and not keep an old
        // one.
        static std::unique_ptr<ScriptedInputPointer> pointer;
        auto* input = engine.GetSystem<engine::InputSystem>();
        // Null comes back when the engine has no input system, or when its backend is of another
        // kind.
        auto* scripted = input ? input->BackendAs<engine::ScriptedInput>() : nullptr;
        pointer = scripted ? std::make_unique<ScriptedInputPointer>(*scripted) : nullptr;
        return pointer.get();
    };
}

}  // namespace horde
