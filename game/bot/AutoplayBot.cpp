#include "game/bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "game/bot/BotAim.h"
#include "game/bot/TargetPicker.h"
#include "game/flow/CustomButton.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelManager.h"
#include "game/player/Shooting.h"
#include "game/player/SniperCameraMove.h"
#include "game/world/Cityzen.h"

namespace {

constexpr float kBulletFlight = 0.1f;  // game seconds from a shot to its landing, at normal time
constexpr float kScopeGain = 0.8f;     // of the turn still to go, asked for in one frame
constexpr float kGroundAhead = 15.0f;  // where spare bullets go: the road ahead of the gun
constexpr float kShotRange = 5000.0f;  // of the gun's ray
// A player's patience with a quick target that keeps being missed lasts a while, not a number of
// shots: the shots of that while at the gun's own pace, as many as kPatience at the street gun's.
constexpr int kPatience = 10;
constexpr float kPatienceShotInterval = 0.1f;  // of the street gun as the scenes set it
constexpr double kGiveUpFor = 4.0;     // game seconds
constexpr int kLeadSteps = 3;          // crosshair places looked at on each side of a led target
constexpr float kLeadSpacing = 6.0f;   // pixels between them at most
constexpr float kLeadSpacingUnits = 0.08f;  // world units between them at the target's depth, at least a pixel
constexpr float kBulletReachBeyond = 15.0f;  // how far past its aim point a bullet is followed for citizens
constexpr engine::LayerMask kCitizenLayers{1u};  // citizens are on the default layer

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
        // The level's button has done its work (the level and its pay stored) once its scene is gone.
        if (leaving) finished.push_back(*std::exchange(leaving, std::nullopt));
        level = screen;
        playing = screen != nullptr;
        ended = reported = false;
        followed = nullptr;
        if (playing) {
            const engine::Scene& scene = engine::ActiveScene();
            current = {LevelManager::_numberOfLevel, scene.GetBuildIndex(), scene.GetName()};
            startTime = engine::Time::time;
            // Its drags are worked out for the crosshair's own gain; an assist would bend them.
            if (GameSettings::AimAssist()) GameSettings::SetAimAssist(false);
        }
    }
    if (!playing || ended) return;
    const bool won = Active(screen->winpanel.Get());
    if (!won && !Active(screen->loosePanel.Get())) return;
    ended = true;
    current.won = won;
    current.seconds = engine::Time::time - startTime;
}

// The buttons of the start and result screens are the game's action buttons (start, next,
// restart); the menu's (pause, settings) are left alone, as a player intent on playing does.
std::optional<glm::vec2> AutoplayBot::ButtonToPress() const {
    const engine::Button* chosen = engine::FindObjectOfType<engine::Button>(
        [](const engine::Button& button) { return button.interactable && button.GetComponent<CustomButton>(); });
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
    leaving = current;
}

void AutoplayBot::PlayGunner(Shooting& gun) {
    const engine::Camera* view = gun.mainCamera->GetComponent<engine::Camera>();
    const engine::Canvas* canvas = gun.crossHair->GetGameObject().GetComponentInParent<engine::Canvas>();
    if (gun.slowMo || !view || !canvas) {
        // Nothing answers the finger now, and a finger left down fires the moment the slow motion
        // ends, at whatever the crosshair still rests on.
        hand.Lift();
        return;
    }
    const double now = engine::Time::unscaledTime;
    if (limits.Resting(hand.Held(), now)) {
        hand.Lift();
        return;
    }
    const glm::vec2 cross = Flat(gun.crossHair->GetLocalPosition()) * canvas->ScaleFactor(engine::UiLayout::ScreenSize());
    const glm::vec3 muzzle = gun.GetTransform().GetPosition();
    glm::vec2 wanted;
    const auto target = TargetPicker::ForGunner(*view, muzzle, gun.mask, GivenUp());
    if (!target) limits.LoseSight();
    if (target) {
        // A finger that has not yet taken in the new target stays as it is, down or up.
        switch (limits.See(target->owner.Get(), now)) {
        case HumanLimits::Sight::Overlooked:
            GiveUp(target->owner, limits.Skill().overlookedFor);
            return;
        case HumanLimits::Sight::Reacting:
            return;
        case HumanLimits::Sight::Tracking:
            break;
        }
        const glm::vec3 velocity = Follow(target->owner, target->point);
        CountShot(gun, *target);
        wanted = Flat(view->WorldToScreenPoint(target->point)) + limits.AimError(now) * static_cast<float>(engine::Screen::width);
        if (target->radius > 0.0f && limits.Skill().leads)
            if (const auto led = LeadCrosshair(gun, *view, *target, velocity, cross)) wanted = *led;
    } else if (BotAim::ShouldSpendMagazine(gun.countOfBullets - gun.currentBullet, gun.countOfBullets, false)) {
        wanted = Flat(view->WorldToScreenPoint({muzzle.x, 0.0f, muzzle.z + kGroundAhead}));
    } else {
        hand.Lift();
        return;
    }
    hand.Drag(FingerCanGo(BotAim::CrosshairDrag(wanted - cross, gun.mouseMoveSpeed, engine::Time::fixedDeltaTime)));
}

glm::vec2 AutoplayBot::FingerCanGo(glm::vec2 motion) const {
    return limits.Reach(motion, engine::Time::unscaledDeltaTime, engine::ReferenceCanvas::ScreenScaleFactor());
}

// The gun's shot lands on whatever the ray through the crosshair meets, and its bullet takes a
// while to get there and flies on through hit boxes: a quick target is met by aiming where the
// bullet's flight crosses its way, often at the ground behind it, and a zombie in front of a
// citizen by aiming at the edge of its head that sends the bullet on past the citizen. Looks at
// crosshair places around the target, nearest to the crosshair first.
std::optional<glm::vec2> AutoplayBot::LeadCrosshair(const Shooting& gun, const engine::Camera& view, const BotTarget& target,
                                                    glm::vec3 velocity, glm::vec2 cross) const {
    const glm::vec3 muzzle = gun.bulletHolder.empty() || !gun.bulletHolder[0] ? gun.GetTransform().GetPosition()
                                                                               : gun.bulletHolder[0]->GetPosition();
    const float flight = kBulletFlight * engine::Time::timeScale;
    // Where the target will be when this frame's shot leaves.
    const glm::vec3 now = target.point + velocity * engine::Time::deltaTime;
    const glm::vec3 centreAt = view.WorldToScreenPoint(now + velocity * flight);
    const glm::vec2 centre = Flat(centreAt);
    // The spacing: a fraction of a unit at the target's depth, within bounds.
    const float unit = static_cast<float>(engine::Screen::height) /
                       (2.0f * centreAt.z * std::tan(glm::radians(view.fieldOfView) * 0.5f));
    const float spacing = std::clamp(unit * kLeadSpacingUnits, 1.0f, kLeadSpacing);
    std::optional<glm::vec2> best;
    for (int i = -kLeadSteps; i <= kLeadSteps; ++i)
        for (int j = -kLeadSteps; j <= kLeadSteps; ++j) {
            const glm::vec2 place = centre + glm::vec2(i, j) * spacing;
            if (best && glm::distance(place, cross) >= glm::distance(*best, cross)) continue;
            const auto hit = ShotRay(gun, view, place);
            if (hit && BotAim::BulletMeets(muzzle, hit->point, hit->collider->isTrigger, flight, now, velocity, target.radius) &&
                !BulletFindsCitizen(muzzle, hit->point))
                best = place;
        }
    return best;
}

// Citizens are not hit boxes: the bullet that passes through a zombie's head kills one behind it.
bool AutoplayBot::BulletFindsCitizen(glm::vec3 muzzle, glm::vec3 aimPoint) {
    const glm::vec3 way = aimPoint - muzzle;
    const float length = glm::length(way);
    if (length <= 0.0f) return false;
    const auto hit = engine::Physics::Raycast(muzzle, way / length, length + kBulletReachBeyond, kCitizenLayers);
    return hit && hit->collider->GetComponentInParent<Cityzen>();
}

// The ray of a shot from the crosshair where it is, as the gun casts it.
std::optional<engine::RaycastHit> AutoplayBot::ShotRay(const Shooting& gun, const engine::Camera& view, glm::vec2 place) {
    const glm::vec3 eye = view.GetTransform().GetPosition();
    const float depth = view.WorldToScreenPoint(gun.GetTransform().GetPosition()).z - gun.ZZ;
    const glm::vec3 through = view.ScreenToWorldPoint({place.x, place.y, depth});
    return engine::Physics::Raycast(eye, glm::normalize(through - eye), kShotRange, gun.mask);
}

void AutoplayBot::PlayScope(SniperCameraMove& scope) {
    const auto target = TargetPicker::ForScope(scope);
    const double now = engine::Time::unscaledTime;
    if (!target) limits.LoseSight();
    // The rifle fires by itself, so a finger is only ever lifted to take in a new target.
    if (!target || limits.See(target->owner.Get(), now) != HumanLimits::Sight::Tracking) {
        hand.Lift();
        return;
    }
    const engine::Transform& view = scope.GetTransform();
    const glm::vec3 angles = view.GetEulerAngles();
    const engine::Camera* lens = scope.GetComponent<engine::Camera>();
    const glm::vec2 off = limits.AimError(now) * (lens ? lens->fieldOfView : 0.0f);
    const glm::vec2 wanted = BotAim::LookAngles(view.GetPosition(), target->point) + glm::vec2(-off.y, off.x);
    const glm::vec2 turn = BotAim::ScopeDrag({angles.x, angles.y}, wanted, scope.mouseMoveSpeed, engine::Time::fixedDeltaTime);
    hand.Drag(FingerCanGo(turn * kScopeGain));
}

void AutoplayBot::CountShot(const Shooting& gun, const BotTarget& target) {
    const bool fired = gunWasReady && !gun.canShoot;
    gunWasReady = gun.canShoot;
    if (!fired || target.radius <= 0.0f) return;
    const float pace = gun.timeBetweenShoots > 0.0f ? kPatienceShotInterval / gun.timeBetweenShoots : 1.0f;
    if (++shotsAtFollowed < static_cast<int>(std::lround(kPatience * pace))) return;
    shotsAtFollowed = 0;
    GiveUp(target.owner, kGiveUpFor);
}

void AutoplayBot::GiveUp(const engine::Ref<engine::Component>& enemy, double seconds) {
    GivenUpOn& slot = *std::min_element(givenUp.begin(), givenUp.end(),
                                        [](const GivenUpOn& a, const GivenUpOn& b) { return a.until < b.until; });
    slot = {enemy, engine::Time::time + seconds};
}

TargetPicker::Ignored AutoplayBot::GivenUp() {
    std::size_t count = 0;
    for (const GivenUpOn& entry : givenUp)
        if (entry.enemy && entry.until > engine::Time::time) ignoredNow[count++] = entry.enemy.Get();
    return {ignoredNow.data(), count};
}

glm::vec3 AutoplayBot::Follow(const engine::Ref<engine::Component>& owner, glm::vec3 point) {
    glm::vec3 velocity(0.0f);
    const double elapsed = engine::Time::time - followedTime;
    if (followed == owner && elapsed > 0.0) velocity = (point - followedAt) / static_cast<float>(elapsed);
    if (followed != owner) shotsAtFollowed = 0;
    followed = owner;
    followedAt = point;
    followedTime = engine::Time::time;
    return velocity;
}
