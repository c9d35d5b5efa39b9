/*
 * Start launches one routine that does all the work: it animates the caption, waits a second,
 * starts the load and then copies its progress to the bar once a frame until the load is done.
 */
#include "game/flow/Loading.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/LevelManager.h"

namespace {

// Scene loads report up to this before the scene is switched in, so the bar fills by then.
constexpr float kProgressBeforeSwitch = 0.9f;

}  // namespace

void Loading::Reflect(engine::Type<Loading>& type) {
    type.Field("loadImage", &Loading::loadImage).Field("text", &Loading::text);
}

void Loading::Start() { StartGame(); }

void Loading::StartGame() { StartRoutine(LoadAsync(LevelManager::SceneForLevel(LevelManager::_numberOfLevel))); }

engine::Routine Loading::LoadAsync(int buildIndex) {
    engine::TweenLabelText(*text, text->text + "...", 0.5f).SetLoops(-1, engine::LoopType::Restart);
    co_await engine::WaitSeconds(1.0);
    const auto load = engine::Scenes().LoadSceneAsync(buildIndex);
    loadImage->GetGameObject().SetActive(true);
    while (!load->isDone) {
        // A progress of 0.45 fills half the bar and 0.9 all of it; the clamp holds it at 1 when
        // the progress goes on to 1.0.
        loadImage->fillAmount = std::clamp(load->progress / kProgressBeforeSwitch, 0.0f, 1.0f);
        co_await engine::WaitFrame();
    }
}
