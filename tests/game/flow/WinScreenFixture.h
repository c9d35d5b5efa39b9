#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/UIInstance.h"

namespace win_screen {

// The least of a result screen that a win can open: a panel, an empty tally, a total and the
// button. Its panel coming on is the sign that a win was asked for. Needs the key-value store.
inline UIInstance& Bare() {
    auto& root = engine::CreateObject("ui");
    root.SetActive(false);
    auto& screen = root.AddComponent<UIInstance>();
    auto& panel = engine::CreateObject("win", &root.GetTransform());
    panel.SetActive(false);
    screen.winpanel = &panel;
    screen.resultPanel = &engine::CreateObject("tally", &panel.GetTransform()).AddComponent<engine::RectTransform>();
    auto& total = engine::CreateObject("total", &panel.GetTransform());
    total.SetActive(false);
    screen.resultMoney = &total.AddComponent<engine::Label>();
    auto& next = engine::CreateObject("next", &panel.GetTransform());
    next.SetActive(false);
    screen.completebutton = &next.AddComponent<engine::Button>();
    root.SetActive(true);
    return screen;
}

// Counts the wins asked for since the last call, and hides the panel so the next one shows.
inline int TakeWins(UIInstance& screen) {
    const bool shown = screen.winpanel->IsActiveSelf();
    screen.winpanel->SetActive(false);
    return shown ? 1 : 0;
}

}  // namespace win_screen
