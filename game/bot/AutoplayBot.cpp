#include "game/bot/AutoplayBot.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "game/bot/BotAim.h"
#include "game/bot/TargetPicker.h"
#include "game/flow/CustomButton.h"
#include "game/flow/LevelManager.h"
#include "game/player/Shooting.h"
#include "game/player/SniperCameraMove.h"

namespace {

constexpr float kBulletFlight = 0.1f;  // game seconds from a shot to its landing, at normal time
constexpr float kScopeGain = 0.8f;     // of the turn still to go, asked for in one frame
constexpr float kGroundAhead = 15.0f;  // where spare bullets go: the road ahead of the gun

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.y}; }

bool Active(const engine::GameObject* object) { return object && object->IsActiveInHierarchy(); }

}  // namespace

void AutoplayBot::Act() {
    WatchLevel();
    if (hand.Tapping()) {
        hand.Tap(hand.Position());
        return;
    }
    if (const auto button = ButtonToPress()) {
        Report();
        hand.Tap(*button);
        return;
    }
    if (playing && !ended) {
        Shooting* gun = engine::FindObjectOfType<Shooting>();
        if (gun && gun->crossHair && gun->mainCamera) return PlayGunner(*gun);
        if (SniperCameraMove* scope = engine::FindObjectOfType<SniperCameraMove>()) return PlayScope(*scope);
    }
    hand.Lift();
}

std::vector<LevelRecord> AutoplayBot::TakeFinished() { return std::exchange(finished, {}); }

std::optional<double> AutoplayBot::LevelSeconds() const {
    if (!playing) return std::nullopt;
    return ended ? current.seconds : engine::Time::time - startTime;
}

void AutoplayBot::WatchLevel() {
    UIInstance* screen = UIInstance::instance.Get();
    if (screen != level.Get()) {
        level = screen;
        playing = screen != nullptr;
        ended = reported = false;
        followed = nullptr;
        if (playing) {
            const engine::Scene& scene = engine::ActiveScene();
            current = {LevelManager::_numberOfLevel, scene.GetBuildIndex(), scene.GetName()};
            startTime = engine::Time::time;
        }
    }
    if (!playing || ended) return;
    const bool won = Active(screen->winpanel.Get());
    if (!won && !Active(screen->loosePanel.Get())) return;
    ended = true;
    current.won = won;
    current.seconds = engine::Time::time - startTime;
}

// The game's own action buttons (next, restart, start) whenever they show; any other button only
// between levels or once the level is over, so that the bot never opens a menu in play.
std::optional<glm::vec2> AutoplayBot::ButtonToPress() const {
    const engine::Button* action = nullptr;
    const engine::Button* other = nullptr;
    engine::ForEachObjectOfType<engine::Button>([&](engine::Button& button) {
        if (!button.interactable) return;
        const engine::Button*& slot = button.GetComponent<CustomButton>() ? action : other;
        if (!slot) slot = &button;
    });
    const engine::Button* chosen = action ? action : (playing && !ended ? nullptr : other);
    if (!chosen) return std::nullopt;
    // Where it lies on the screen, and that nothing covers its centre.
    for (const engine::UiNode& node : engine::UiLayout::LayOut(engine::ActiveScene(), engine::UiLayout::ScreenSize())) {
        if (node.object != &chosen->GetGameObject()) continue;
        const glm::vec2 centre = node.ToScreen(node.rect.Center());
        const std::vector<engine::GameObject*> hits = engine::RaycastUI(centre);
        if (hits.empty() || hits.front()->GetComponentInParent<engine::Selectable>() != chosen) return std::nullopt;
        return centre;
    }
    return std::nullopt;
}

void AutoplayBot::Report() {
    if (!playing || !ended || reported) return;
    reported = true;
    for (int row = 0; row < static_cast<int>(current.rows.size()); ++row)
        current.rows[static_cast<std::size_t>(row)] = UIInstance::RowOf(row);
    current.money = UIInstance::TotalMoney();
    finished.push_back(current);
}

void AutoplayBot::PlayGunner(Shooting& gun) {
    const engine::Camera* view = gun.mainCamera->GetComponent<engine::Camera>();
    const engine::Canvas* canvas = gun.crossHair->GetGameObject().GetComponentInParent<engine::Canvas>();
    if (gun.slowMo || !view || !canvas) {
        // Nothing answers the drag now; the finger rests where it is.
        if (hand.Held()) hand.Drag(glm::vec2(0.0f));
        return;
    }
    const glm::vec2 cross = Flat(gun.crossHair->GetLocalPosition()) * canvas->ScaleFactor(engine::UiLayout::ScreenSize());
    const glm::vec3 muzzle = gun.GetTransform().GetPosition();
    glm::vec3 aim;
    if (const auto target = TargetPicker::ForGunner(*view, muzzle, gun.mask)) {
        aim = Lead(target->owner, target->point, kBulletFlight * engine::Time::timeScale + engine::Time::deltaTime);
    } else if (BotAim::ShouldSpendMagazine(gun.countOfBullets - gun.currentBullet, gun.countOfBullets, false)) {
        aim = {muzzle.x, 0.0f, muzzle.z + kGroundAhead};
    } else {
        hand.Lift();
        return;
    }
    const glm::vec2 wanted = Flat(view->WorldToScreenPoint(aim));
    hand.Drag(BotAim::CrosshairDrag(wanted - cross, gun.mouseMoveSpeed, engine::Time::fixedDeltaTime));
}

void AutoplayBot::PlayScope(SniperCameraMove& scope) {
    const auto target = TargetPicker::ForScope(scope);
    if (!target) {
        hand.Lift();
        return;
    }
    const engine::Transform& view = scope.GetTransform();
    const glm::vec3 aim = Lead(target->owner, target->point, kBulletFlight * engine::Time::timeScale + engine::Time::deltaTime);
    const glm::vec3 angles = view.GetEulerAngles();
    const glm::vec2 turn = BotAim::ScopeDrag({angles.x, angles.y}, BotAim::LookAngles(view.GetPosition(), aim),
                                             scope.mouseMoveSpeed, engine::Time::fixedDeltaTime);
    hand.Drag(turn * kScopeGain);
}

glm::vec3 AutoplayBot::Lead(const engine::Ref<engine::Component>& owner, glm::vec3 point, float lead) {
    glm::vec3 velocity(0.0f);
    const double elapsed = engine::Time::time - followedTime;
    if (followed == owner && elapsed > 0.0) velocity = (point - followedAt) / static_cast<float>(elapsed);
    followed = owner;
    followedAt = point;
    followedTime = engine::Time::time;
    return BotAim::Lead(point, velocity, lead);
}
