#include "game/world/HeliDown.h"

#include "engine/assets/Instantiate.h"
#include "engine/tween/Tween.h"
#include "game/world/SpawnManager.h"

namespace {

constexpr float kRopeLength = 7.0f;
constexpr float kDescentSeconds = 2.0f;
constexpr float kClimbSeconds = 2.0f;
constexpr float kClimbHeight = 25.0f;  // world height the citizen is lifted to before it leaves

}  // namespace

void HeliDown::Reflect(engine::Type<HeliDown>& type) {
    type.Field("Ypos", &HeliDown::Ypos)
        .Field("nonLoopParticle", &HeliDown::nonLoopParticle)
        .Field("startPoint", &HeliDown::startPoint)
        .Field("line", &HeliDown::line)
        .Field("spwn", &HeliDown::spwn)
        .Method("Next", &HeliDown::Next);
}

void HeliDown::OnEnable() { rotor.Start(); }

void HeliDown::OnDisable() { rotor.Stop(); }

void HeliDown::Start() {
    line = GetComponent<engine::LineRenderer>();
    startPoint = GetTransform().GetLocalPosition();
}

// The rope hangs straight down whatever the helicopter does, so it is drawn in world space, after
// the frame's tweens have moved the helicopter.
void HeliDown::LateUpdate() {
    if (!line) return;
    const glm::vec3 top = GetTransform().GetPosition();
    line->SetPosition(0, top);
    line->SetPosition(1, top + glm::vec3(0.0f, -kRopeLength, 0.0f));
}

void HeliDown::MoveDown(engine::Transform& target) {
    engine::Tween::Move(GetTransform(), target.GetPosition() + glm::vec3(0.0f, Ypos, 0.0f), kDescentSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([heli = engine::Ref<HeliDown>(this), citizen = engine::Ref<engine::Transform>(&target)] {
            if (heli) heli->PickUpTarget(citizen);
        });
}

// The citizen rides up on the helicopter; it was saved at the decision, so a citizen that is gone
// by now (shot on the way up, say) still ends the flight with the next group.
void HeliDown::PickUpTarget(engine::Ref<engine::Transform> target) {
    if (nonLoopParticle) engine::Instantiate(*nonLoopParticle, &GetTransform());
    if (target) target->SetParent(&GetTransform(), true);
    engine::Tween::MoveY(GetTransform(), kClimbHeight, kClimbSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([heli = engine::Ref<HeliDown>(this),
                     citizen = engine::Ref<engine::GameObject>(target ? &target->GetGameObject() : nullptr)] {
            if (heli) heli->EndRoutine(citizen);
        });
}

void HeliDown::EndRoutine(engine::Ref<engine::GameObject> obj) {
    if (obj) obj->SetActive(false);
    Next();
}

void HeliDown::Next() {
    if (spwn) spwn->NextZone(1.0f);
}
