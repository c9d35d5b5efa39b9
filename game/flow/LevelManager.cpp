#include "game/flow/LevelManager.h"

#include <array>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Application.h"
#include "engine/services/Analytics.h"
#include "engine/services/KeyValueStore.h"
#include "game/flow/Wallet.h"

namespace {

// The analytics names of the playable scenes, by build index.
constexpr const char* kLevelKey = "Level";
constexpr const char* kPassedKey = "LevelPassed";

const char* AnalyticsName(int buildIndex) {
    switch (buildIndex) {
        case 1: return "level_name Main game";
        case 2: return "level_name Sniper game";
        case 3: return "level_name Boss game";
        default: return nullptr;
    }
}

}  // namespace

void LevelManager::Reflect(engine::Type<LevelManager>& type) {
    type.Static("_numberOfLevel", &_numberOfLevel)
        .Static("_passedLevel", &_passedLevel)
        .Static("countTimesPlayed", &countTimesPlayed)
        .StaticMethod("LevelComplete", &LevelManager::LevelComplete)
        .StaticMethod("RestartLevel", &LevelManager::RestartLevel);
}

void LevelManager::Awake() {
    engine::Application::targetFrameRate = 300;
    // A restart carries its count into the reloaded scene; anything else starts the count at 1.
    if (countTimesPlayed < 1) countTimesPlayed = 1;
    const auto& store = engine::KeyValueStore::Current();
    _numberOfLevel = store.GetInt(kLevelKey, 1, 1, std::numeric_limits<std::int32_t>::max());
    _passedLevel = store.GetInt(kPassedKey, 1, 1, std::numeric_limits<std::int32_t>::max());
    const int buildIndex = engine::ActiveScene().GetBuildIndex();
    if (buildIndex == 0) return;  // the loading scene reports nothing
    const std::string parameters = EventParameters(buildIndex);
    engine::Analytics::Current().Report("level_start  ", parameters);
    engine::Log::Info(parameters);
    engine::Analytics::Current().Flush();
}

void LevelManager::LevelComplete() { engine::Scenes().LoadScene(CompleteLevel()); }

int LevelManager::CompleteLevel() {
    // The finish event describes the level just played, before the counters move on. The counters
    // are stored before it is reported: a crash between the two may cost the event, never the level.
    // The level's pay goes in the same write: a crash pays it with the level or not at all.
    const std::string parameters = EventParameters(engine::ActiveScene().GetBuildIndex());
    _numberOfLevel = Next(_numberOfLevel);
    _passedLevel = Next(_passedLevel);
    engine::KeyValueStore::Entries write{{kLevelKey, _numberOfLevel}, {kPassedKey, _passedLevel}};
    Wallet::PayInto(write);
    engine::KeyValueStore::Current().SetAll(write);
    engine::Analytics::Current().Report("level_finish ", parameters);
    engine::Analytics::Current().Flush();
    countTimesPlayed = 0;
    return SceneForLevel(_numberOfLevel);
}

void LevelManager::RestartLevel() {
    engine::Scenes().LoadScene(engine::ActiveScene().GetName());
    ++countTimesPlayed;
}

int LevelManager::SceneForLevel(std::int32_t level) {
    if (level % 3 == 0) return 3;
    return (level & 1) ? 1 : 2;
}

std::int32_t LevelManager::Next(std::int32_t counter) {
    return counter < std::numeric_limits<std::int32_t>::max() ? counter + 1 : counter;
}

std::string LevelManager::EventParameters(int buildIndex) {
    // Three slots, always, each with its key: a slot left empty carries an empty name, so that every
    // event has the same shape for whoever reads the reports.
    std::array<std::string, 3> names;
    names[0] = "level_number" + std::to_string(_passedLevel);
    if (const char* name = AnalyticsName(buildIndex)) {
        names[1] = name + std::to_string(_passedLevel);
        names[2] = "level_count" + std::to_string(countTimesPlayed);
    }
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const std::string& name : names) slots.push_back({{"name_event", name}});
    nlohmann::ordered_json root;
    root["event_Name"] = slots;
    return root.dump();
}
