#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Codec.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/LevelLogik.h"
#include "game/world/SpawnManager.h"

// The task board: one icon per level task with the number of targets still needed, hidden once
// its task is met. When every task is met it has the spawner open the level's finish.
class Tasksvisualizator : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Tasksvisualizator>& type);

    engine::Ref<LevelLogik> logik;
    std::vector<std::string> showSprites;  // icon sprites by target kind: citizen, zombie, marauder, car
    engine::Asset<engine::Template> taskTemplate;  // an icon image with a count label among its children
    engine::Ref<SpawnManager> spawnManager;

    void Start() override;

private:
    engine::Fault SetupFault() const;
    void AddIcon(const LevelTasks& task);
    engine::Routine ShowKilledText();
    engine::Routine CheckIfPassed();
    bool AllTasksMet() const;

    std::vector<engine::Ref<engine::Label>> texts;
    std::vector<engine::Ref<engine::Image>> visualTask;
    std::vector<int> shownNeeds;  // what each label shows, so that it is written only when it changes
};
