#include "game/flow/UIInstance.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UiPointer.h"
#include "game/flow/Wallet.h"
#include "game/world/SpawnManager.h"

namespace {

// RowOf has its own figures for indices 0 to 3 only; a higher count alone would repeat the
// marauder row and add its money again.
constexpr int kTallyRows = 4;

}  // namespace

void UIInstance::Reflect(engine::Type<UIInstance>& type) {
    type.Field("winpanel", &UIInstance::winpanel)
        .Field("resultPanel", &UIInstance::resultPanel)
        .Field("resultPanels", &UIInstance::resultPanels)
        .Field("resultTexts", &UIInstance::resultTexts)
        .Field("moneyTemplate", &UIInstance::moneyTemplate)
        .Field("resultMoney", &UIInstance::resultMoney)
        .Field("completebutton", &UIInstance::completebutton)
        .Field("loosePanel", &UIInstance::loosePanel)
        .Field("hud", &UIInstance::hud)
        .Field("money", &UIInstance::money)
        .Field("startMoney", &UIInstance::startMoney)
        .Static("instance", &instance)
        .Method("Win", &UIInstance::Win)
        .Method("Lose", &UIInstance::Lose);
}

void UIInstance::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(*this);
        return;
    }
    instance = this;
    // Whatever a level left without NEXT had won is not paid.
    Wallet::ForgetEarnings();
    money = startMoney = Wallet::Balance();
}

// A level left from a result panel hands the pointer back to the next one.
void UIInstance::OnDestroy() {
    if (holdsPointer) HoldPointerForUi(false);
}

bool UIInstance::ShowsAPanel() const {
    return (winpanel && winpanel->IsActiveSelf()) || (loosePanel && loosePanel->IsActiveSelf());
}

// The world behind a result panel goes on (the boss walks its route and stomps after a loss),
// unheard, and the aim behind it stands still.
void UIInstance::OpenPanel(engine::GameObject& panel) {
    engine::Audio::Current().SilenceWorld();
    for (const engine::Ref<engine::GameObject>& part : hud)
        if (part) part->SetActive(false);
    HoldPointerForUi(true);
    holdsPointer = true;
    panel.SetActive(true);
}

UIInstance::Row UIInstance::RowOf(int index) {
    switch (index) {
        case 0: return {SpawnManager::alivedCityzens, SpawnManager::spawnedCityzens, 100};
        case 1: return {SpawnManager::killedZombies, SpawnManager::spawnedZombies, 2};
        case 2: return {SpawnManager::killedCars, SpawnManager::spawndeCars, 15};
        default: return {SpawnManager::killedMarodeurs, SpawnManager::spawnedMarodeurs, 5};
    }
}

int UIInstance::TotalMoney() {
    int total = 0;
    // With 3 citizens, 10 zombies, 1 car and 2 marauders this gives 300 + 20 + 15 + 10 = 345.
    for (int row = 0; row < kTallyRows; ++row) total += RowOf(row).done * RowOf(row).unitMoney;
    return total;
}

void UIInstance::Win() { StartRoutine(WinRoutine()); }

engine::Routine UIInstance::WinRoutine() {
    winSting.Play();
    OpenPanel(*winpanel);
    co_await engine::WaitSeconds(1.0);
    engine::Tween::LocalMoveY(resultPanel->GetTransform(), 0.0f, 1.0f).SetEase(engine::Ease::OutBack);
    for (std::size_t i = 0; i < resultPanels.size(); ++i) {
        engine::Tween::LocalMoveX(resultPanels[i]->GetTransform(), 0.0f, 0.25f).SetEase(engine::Ease::OutBack);
        co_await engine::WaitSeconds(0.25);
        if (i < kTallyRows) co_await CountRow(static_cast<int>(i));
    }
    const int total = TotalMoney();
    // Paid when NEXT leaves the level; the balance shown with the button counts it already.
    Wallet::Earn(total);
    money = Wallet::BalanceWithEarnings();
    resultMoney->GetGameObject().SetActive(true);
    engine::Ref<engine::Button> button = completebutton;
    engine::TweenLabelText(*resultMoney, std::to_string(total), 0.5f).OnComplete([button] {
        if (button) button->GetGameObject().SetActive(true);
    });
}

// A coin rises from the row and counts its money up, one physics step per coin.
engine::Routine UIInstance::CountRow(int index) {
    // Copied once, so the loop's bound and the text stay fixed while the count runs.
    const Row row = RowOf(index);
    engine::Label& text = *resultTexts[static_cast<std::size_t>(index)];
    text.text = std::to_string(row.done) + " / " + std::to_string(row.total);
    engine::GameObject& coin = engine::Instantiate(*moneyTemplate, &text.GetTransform());
    engine::Tween::LocalMoveY(coin.GetTransform(), 100.0f, 1.0f);
    // The coin may be gone by the next step (the row taken down, the scene left): held weakly.
    const engine::Ref<engine::GameObject> shownCoin = coin;
    const engine::Ref<engine::Label> coinLabel = coin.GetComponentInChildren<engine::Label>();
    // Zero is included: 3 cars at 15 show + 0, + 15, + 30 and + 45 over four steps, and a row with
    // nothing done still shows + 0.
    for (int k = 0; k <= row.done; ++k) {
        co_await engine::WaitFixedStep();
        if (coinLabel) coinLabel->text = "+ " + std::to_string(k * row.unitMoney);
    }
    co_await engine::WaitSeconds(0.5);
    // The shrink is not waited for, so the next row slides in while this coin is still vanishing.
    if (shownCoin) engine::Tween::Scale(shownCoin->GetTransform(), 0.0f, 1.0f);
}

void UIInstance::Lose() {
    failSting.Play();
    engine::Haptics::Current().Play(engine::HapticType::Heavy, true);
    engine::Analytics::Current().Report("level_failed  " + std::to_string(LevelManager::_passedLevel));
    engine::Analytics::Current().Flush();
    OpenPanel(*loosePanel);
    engine::TextOptions typing;
    typing.scramble = engine::ScrambleMode::Custom;
    engine::TweenLabelText(*loosePanel->GetComponentInChildren<engine::Label>(), "FAILED", 1.0f, typing);
}
