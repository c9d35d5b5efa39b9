#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"
#include "game/flow/LevelTasks.h"

// Draws the level's tasks when the scene is created and counts them down as targets fall.
class LevelLogik : public engine::Behaviour {
public:
    static void Reflect(engine::Type<LevelLogik>& type);

    LevelTasks task;               // the last task drawn
    std::vector<LevelTasks> tasks;  // in board order
    int maxTasks = 4;              // exclusive upper bound of the task count

    void Awake() override;
    void ChangeNeeds(ObjectType type);

    // How many tasks a level may have at most, exclusive: 1 means exactly one.
    static int MaxTasksFor(int level);

private:
    void GenerateTask();
    void RandomizeArray(int objs);

    std::vector<int> randomObjectType;
};
