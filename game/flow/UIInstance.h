#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

// The level's result screens: the win tally with its money, and the failure panel.
class UIInstance : public engine::Behaviour {
public:
    static void Reflect(engine::Type<UIInstance>& type);

    static inline engine::Ref<UIInstance> instance;  // the result screen of the current scene

    engine::Ref<engine::GameObject> winpanel;
    engine::Ref<engine::RectTransform> resultPanel;               // slides up to local Y = 0
    std::vector<engine::Ref<engine::RectTransform>> resultPanels;  // one per row, slide in to local X = 0
    std::vector<engine::Ref<engine::Label>> resultTexts;           // citizens, zombies, cars, marauders
    engine::Asset<engine::Template> moneyTemplate;                 // a coin image with a label
    engine::Ref<engine::Label> resultMoney;
    engine::Ref<engine::Button> completebutton;
    engine::Ref<engine::GameObject> loosePanel;
    // The HUD, the hint and the pause button: switched off while a result panel shows, which they
    // would only cover.
    std::vector<engine::Ref<engine::GameObject>> hud;

    void Awake() override;
    void OnDestroy() override;
    void Win();
    void Lose();
    engine::Routine WinRoutine();
    bool ShowsAPanel() const;

    // What one tally row shows and is worth, from the level statistics.
    struct Row {
        int done, total, unitMoney;
    };
    static Row RowOf(int index);
    static int TotalMoney();

protected:
    int money = 0;
    int startMoney = 0;

private:
    engine::Routine CountRow(int index);
    void OpenPanel(engine::GameObject& panel);

    bool holdsPointer = false;

    engine::SoundEffect winSting{"win", 1, engine::SoundBus::Interface};
    engine::SoundEffect failSting{"fail", 1, engine::SoundBus::Interface};
};
