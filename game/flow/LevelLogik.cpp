/*
 * Picks how many tasks the level gets, draws that many different target kinds and gives each a
 * need of two. This happens once, in Awake, from the level number as it stands at that moment;
 * afterwards ChangeNeeds only lowers the counts.
 */
#include "game/flow/LevelLogik.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/flow/LevelManager.h"

namespace {

constexpr int kNotAType = 555;

}  // namespace

void LevelLogik::Reflect(engine::Type<LevelLogik>& type) {
    type.Field("task", &LevelLogik::task)
        .Field("tasks", &LevelLogik::tasks)
        .Field("maxTasks", &LevelLogik::maxTasks)
        .Field("randomObjectType", &LevelLogik::randomObjectType)
        .Method("ChangeNeeds", &LevelLogik::ChangeNeeds);
}

void LevelLogik::Awake() { GenerateTask(); }

int LevelLogik::MaxTasksFor(int level) {
    if (level <= 3) return 1;
    // Levels 1 to 3 have already returned, so level 3 gets 1 but level 6 gets 4; level 7 gets 2
    // and level 8 gets 3, which means one or two tasks.
    if (level % 3 == 0) return 4;
    return (level & 1) ? 2 : 3;
}

void LevelLogik::GenerateTask() {
    maxTasks = MaxTasksFor(LevelManager::_numberOfLevel);
    const int count = engine::Random::Range(1, maxTasks);
    tasks.assign(static_cast<std::size_t>(count), LevelTasks{});
    RandomizeArray(count);
    for (int i = 0; i < count; ++i) {
        task = LevelTasks{static_cast<ObjectType>(randomObjectType[static_cast<std::size_t>(i)]), 2};
        tasks[static_cast<std::size_t>(i)] = task;
    }
}

void LevelLogik::RandomizeArray(int objs) {
    // The filler must lie outside the range of kinds, or the search below would take an unfilled
    // slot for a drawn kind. There must be no more slots than kinds, or the redraw would never
    // end.
    randomObjectType.assign(static_cast<std::size_t>(objs), kNotAType);
    for (int& entry : randomObjectType) {
        int drawn;
        do drawn = engine::Random::Range(0, kObjectTypeCount);
        while (std::find(randomObjectType.begin(), randomObjectType.end(), drawn) != randomObjectType.end());
        entry = drawn;
    }
}

void LevelLogik::ChangeNeeds(ObjectType type) {
    // The drawn kinds all differ, so one call lowers at most one drawn task. Nothing stops the
    // count at 0.
    for (LevelTasks& t : tasks)
        if (t._objectType == type) --t._needToKill;
}
