/*
 * Ranks live enemies and returns the best one that can be shot, the lowest rank winning. For the
 * gunner, candidates are ranked by weighted distance from the gun and a ray from the camera tests
 * the winner; a hidden one joins the rejected list and the ranking runs again, up to kTries times.
 * For the scope, heads within its angle limits are ranked by how near their zombie stands to a
 * live citizen, and just the first choice is tested. Nothing is kept between calls.
 */
#include "game/bot/TargetPicker.h"

#include <algorithm>
#include <array>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/bot/BotAim.h"
#include "game/enemies/BodyParts.h"
#include "game/enemies/BossController.h"
#include "game/enemies/CollisionController.h"
#include "game/enemies/MaroderController.h"
#include "game/enemies/Zombie.h"
#include "game/player/SniperCameraMove.h"
#include "game/world/CarCollision.h"
#include "game/world/Cityzen.h"
#include "game/world/RelativeMotion.h"

namespace {

constexpr float kGunRange = 120.0f;  // farther enemies are specks on the screen
// Ranks: distance × weight + offset, the lowest first.
constexpr float kThrowReach = 20.0f;  // marauders nearer than this may throw at the truck
// At 20 units an eater ranks 5, a car 7, a marauder 12 and a pursuer 30; a marauder at 10 units
// ranks 2.
constexpr float kThrowerWeight = 0.2f;
constexpr float kCarWeight = 0.35f;
constexpr float kMarauderWeight = 0.6f;
constexpr float kEaterWeight = 0.25f;   // a citizen's life hangs on it
constexpr float kPursuerOffset = 10.0f;  // zombies on the truck's heels hurt nothing but the tasks
constexpr float kHeadRadius = 0.2f;
constexpr float kNoCitizen = 1.0e6f;  // the rank of eaters with nobody left to eat

// Candidates already found hidden in this frame.
struct Rejected {
    // One slot for each of ForGunner's four tries; Add drops anything beyond them.
    std::array<const engine::Component*, 4> owners{};
    int count = 0;
    bool Has(const engine::Component* owner) const {
        for (int i = 0; i < count; ++i)
            if (owners[static_cast<std::size_t>(i)] == owner) return true;
        return false;
    }
    void Add(const engine::Component* owner) {
        if (count < static_cast<int>(owners.size())) owners[static_cast<std::size_t>(count++)] = owner;
    }
};

struct Best {
    BotTarget target;
    float score = std::numeric_limits<float>::infinity();
    void Offer(engine::Component& owner, glm::vec3 point, float distance, float rank, float radius = 0.0f) {
        // A tie keeps the earlier offer, and an infinite rank is refused even by an empty Best.
        if (rank >= score) return;
        score = rank;
        target = {point, owner, distance, radius};
    }
    bool Found() const { return score < std::numeric_limits<float>::infinity(); }
};

// The centre of the collider on the component's own object, if there is one.
std::optional<glm::vec3> CentreOf(const engine::Component& component) {
    const engine::Collider* collider = component.GetComponent<engine::Collider>();
    if (!collider) return std::nullopt;
    // The collider's centre is local to its object, so it has to be carried into world space
    // before distances or rays use it.
    return collider->GetTransform().TransformPoint(collider->center);
}

bool OnScreen(const engine::Camera& view, glm::vec3 point) {
    const glm::vec3 screen = view.WorldToScreenPoint(point);
    // The depth test comes first because a point behind the camera can still project to x and y
    // within the screen.
    return screen.z > view.nearClipPlane && screen.x >= 0.0f && screen.y >= 0.0f &&
           screen.x <= static_cast<float>(engine::Screen::width) && screen.y <= static_cast<float>(engine::Screen::height);
}

// The zombie whose head this hit box is, while it lives.
Zombie* LiveOwner(const CollisionController& box) {
    if (box.bodyParts != BodyParts::Head) return nullptr;
    Zombie* zombie = box.GetComponentInParent<Zombie>();
    return zombie && zombie->_aliveState == AliveState::Alive ? zombie : nullptr;
}

// True when the first thing on the way from `eye` to the target is the target itself.
bool InTheClear(glm::vec3 eye, const BotTarget& target, engine::LayerMask mask) {
    const glm::vec3 way = target.point - eye;
    const float length = glm::length(way);
    // Guards the division by length below.
    if (length <= 0.0f) return true;
    // The ray runs one unit past the point. Striking nothing counts as hidden, since the target
    // was not confirmed.
    const auto hit = engine::Physics::Raycast(eye, way / length, length + 1.0f, mask);
    if (!hit) return false;
    const engine::Transform& owner = target.owner->GetTransform();
    // A limb in front of the head still counts as clear, because its collider hangs below the same
    // owner.
    const engine::Transform& struck = hit->collider->GetTransform();
    return &struck == &owner || struck.IsChildOf(owner);
}

Best BestForGunner(const engine::Camera& view, glm::vec3 gun, const Rejected& rejected, const TargetPicker::Ignored& ignored) {
    Best best;
    const auto offer = [&](engine::Component& owner, glm::vec3 point, float weight, float offset, float radius) {
        // Both lists are matched by component address, so they must hold the Zombie, car or boss
        // component, not the hit box.
        if (rejected.Has(&owner) || std::ranges::find(ignored, &owner) != ignored.end()) return;
        // Range is measured from the gun, while visibility is judged from the camera.
        const float distance = glm::distance(gun, point);
        if (distance > kGunRange || !OnScreen(view, point)) return;
        best.Offer(owner, point, distance, distance * weight + offset, radius);
    };
    engine::ForEachObjectOfType<CollisionController>([&](CollisionController& box) {
        Zombie* zombie = LiveOwner(box);
        const auto head = CentreOf(box);
        if (!zombie || !head) return;
        // A rider goes down with its car, which is the surer mark.
        if (zombie->GetComponentInParent<CarCollision>()) return;
        if (dynamic_cast<MaroderController*>(zombie)) {
            // Crossing the reach changes the rank sharply: 19 × 0.2 gives 3.8, 21 × 0.6 gives
            // 12.6.
            const bool throwing = glm::distance(gun, *head) < kThrowReach;
            offer(*zombie, *head, throwing ? kThrowerWeight : kMarauderWeight, 0.0f, kHeadRadius);
        } else {
            // Zombies at a citizen belong to its group until the citizen is saved or eaten.
            const bool eater = zombie->GetComponentInParent<RelativeMotion>() != nullptr;
            // The offset puts a pursuer 5 units away, at rank 15, behind an eater 50 units away,
            // at 12.5.
            offer(*zombie, *head, eater ? kEaterWeight : 1.0f, eater ? 0.0f : kPursuerOffset, kHeadRadius);
        }
    });
    engine::ForEachObjectOfType<CarCollision>([&](CarCollision& car) {
        const auto body = CentreOf(car);
        if (car._aliveState == AliveState::Alive && body) offer(car, *body, kCarWeight, 0.0f, 0.0f);
    });
    engine::ForEachObjectOfType<BossController>([&](BossController& boss) {
        const auto body = CentreOf(boss);
        // A weight of zero gives the boss rank 0 at any distance within range, ahead of every
        // enemy at a positive rank.
        if (boss.health > 0.0f && body) offer(boss, *body, 0.0f, 0.0f, 0.0f);
    });
    return best;
}

float NearestCitizen(glm::vec3 point) {
    // Stays infinite when no citizen is alive; ForScope caps it.
    float nearest = std::numeric_limits<float>::infinity();
    engine::ForEachObjectOfType<Cityzen>([&](Cityzen& citizen) {
        if (citizen._aliveState == AliveState::Alive)
            nearest = std::min(nearest, glm::distance(point, citizen.GetTransform().GetPosition()));
    });
    return nearest;
}

// A plain comparison with no wrap at 360, so the limits must be in the same 0 to 360 degrees that
// LookAngles returns.
bool WithinBounds(const SniperCameraMove& scope, glm::vec2 angles) {
    return angles.x >= scope.minX && angles.x <= scope.maxX && angles.y >= scope.minY && angles.y <= scope.maxY;
}

// A citizen in front of the head would take the bullet.
bool CitizenInTheWay(glm::vec3 eye, glm::vec3 point) {
    const glm::vec3 way = point - eye;
    const float length = glm::length(way);
    if (length <= 0.0f) return false;
    const auto hit = engine::Physics::Raycast(eye, way / length, length);
    // Just the first thing struck matters: a wall or another zombie in front does not refuse the
    // shot here.
    return hit && hit->collider->GetComponentInParent<Cityzen>();
}

}  // namespace

std::optional<BotTarget> TargetPicker::ForGunner(const engine::Camera& view, glm::vec3 gun, engine::LayerMask mask,
                                                 const Ignored& ignored) {
    const glm::vec3 eye = view.GetTransform().GetPosition();
    Rejected rejected;
    for (int i = 0; i < kTries; ++i) {
        const Best best = BestForGunner(view, gun, rejected, ignored);
        if (!best.Found()) return std::nullopt;
        if (InTheClear(eye, best.target, mask)) return best.target;
        // Without this the next pass would pick the same hidden enemy again.
        rejected.Add(best.target.owner.Get());
    }
    return std::nullopt;
}

std::optional<BotTarget> TargetPicker::ForScope(const SniperCameraMove& scope) {
    const glm::vec3 eye = scope.GetTransform().GetPosition();
    Best best;
    engine::ForEachObjectOfType<CollisionController>([&](CollisionController& box) {
        Zombie* zombie = LiveOwner(box);
        const auto centre = CentreOf(box);
        if (!zombie || !centre) return;
        const glm::vec3 head = *centre;
        // Tested before the offer, so a head the scope cannot turn to never displaces one it can.
        if (!WithinBounds(scope, BotAim::LookAngles(eye, head))) return;
        // The cap keeps heads eligible when no citizen lives, as Offer would refuse infinity. They
        // then all share one rank, and the first visited wins.
        best.Offer(*zombie, head, glm::distance(eye, head), std::min(NearestCitizen(zombie->GetTransform().GetPosition()), kNoCitizen));
    });
    // There is no second choice: a citizen in front of the best head means no target from this
    // call.
    if (!best.Found() || CitizenInTheWay(eye, best.target.point)) return std::nullopt;
    return best.target;
}
