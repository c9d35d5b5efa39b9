/*
 * Builds one icon for each drawn task, then runs two routines side by side: one refreshes the
 * counts every frame, the other looks about once a second whether the level is won. Both read the
 * live tasks in logik and never change them. The labels, images and shown numbers are filled
 * together, so one index means the same task in all three and in logik's list.
 */
#include "game/flow/Tasksvisualizator.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Tasksvisualizator::Reflect(engine::Type<Tasksvisualizator>& type) {
    type.Field("logik", &Tasksvisualizator::logik)
        .Field("showSprites", &Tasksvisualizator::showSprites)
        .Field("taskTemplate", &Tasksvisualizator::taskTemplate)
        .Field("texts", &Tasksvisualizator::texts)
        .Field("visualTask", &Tasksvisualizator::visualTask)
        .Field("spawnManager", &Tasksvisualizator::spawnManager);
}

// The level's tasks were drawn when the scene was created, before any first frame.
void Tasksvisualizator::Start() {
    // Everything is checked once here, because AddIcon and the routines use these references
    // without testing them again. A missing spawnManager is no fault; it is tested where it is
    // used.
    if (const engine::Fault fault = SetupFault()) {
        engine::Log::Error("Tasksvisualizator on '{}': {}; the board stays empty", GetName(), *fault);
        return;
    }
    for (const LevelTasks& task : logik->tasks) AddIcon(task);
    StartRoutine(ShowKilledText());
    StartRoutine(CheckIfPassed());
}

engine::Fault Tasksvisualizator::SetupFault() const {
    if (!logik) return "no logik";
    // A sprite is looked up by the number of its kind, so the list must cover every kind, even
    // those this level did not draw.
    if (showSprites.size() < kObjectTypeCount) return "fewer showSprites than target kinds";
    if (!taskTemplate) return "no taskTemplate";
    const engine::GameObject& icon = taskTemplate->Root();
    if (!icon.GetComponent<engine::Image>() || !icon.GetComponentInChildren<engine::Label>(true))
        return "taskTemplate '" + taskTemplate.name + "' is not an image with a label";
    return {};
}

void Tasksvisualizator::AddIcon(const LevelTasks& task) {
    engine::GameObject& icon = engine::Instantiate(*taskTemplate, &GetTransform());
    engine::Image* image = icon.GetComponent<engine::Image>();
    image->sprite = showSprites.at(static_cast<std::size_t>(task._objectType));
    engine::Label* count = icon.GetComponentInChildren<engine::Label>();
    count->text = std::to_string(task._needToKill);
    // These three lists must grow in step, in the order of the tasks, since ShowKilledText pairs
    // them by index.
    visualTask.emplace_back(image);
    texts.emplace_back(count);
    shownNeeds.push_back(task._needToKill);
}

// A met task's icon goes for good, even if more targets of its kind are counted later.
engine::Routine Tasksvisualizator::ShowKilledText() {
    for (;;) {
        const auto& tasks = logik->tasks;
        // The second bound keeps the index within the icons that were built; a task added to logik
        // later would get none.
        for (std::size_t i = 0; i < tasks.size() && i < texts.size(); ++i) {
            if (tasks[i]._needToKill != shownNeeds[i]) {
                shownNeeds[i] = tasks[i]._needToKill;
                texts[i]->text = std::to_string(shownNeeds[i]);
            }
            if (tasks[i].IsEmpty()) visualTask[i]->GetGameObject().SetActive(false);
        }
        co_await engine::WaitFrame();
    }
}

// The finish opens at the check after the one that saw every task met, a second of game time later.
engine::Routine Tasksvisualizator::CheckIfPassed() {
    for (;;) {
        // The result is taken before the wait and used after it. With checks at 3.0, 4.0 and 5.0
        // seconds, a last kill at 3.4 is seen at 4.0 and opens the finish at 5.0.
        const bool allMet = AllTasksMet();
        co_await engine::WaitSeconds(1.0f);
        if (allMet) {
            if (spawnManager) spawnManager->SpawnWinZone();
            // Ending the routine here keeps the finish from being opened again every second.
            co_return;
        }
    }
}

bool Tasksvisualizator::AllTasksMet() const {
    // An empty list counts as met, but GenerateTask draws at least one task.
    return std::ranges::all_of(logik->tasks, [](const LevelTasks& task) { return task.IsEmpty(); });
}
