#include "game/world/WheelCollision.h"

#include "engine/core/GameObject.h"
#include "game/world/CarController.h"

namespace {

constexpr const char* kColorProperty = "Color";  // the shader property the damage colours go to

}  // namespace

void WheelCollision::Reflect(engine::Type<WheelCollision>& type) {
    type.Field("WCol", &WheelCollision::WCol)
        .Field("wheelColor", &WheelCollision::wheelColor)
        .Field("shootsToBreak", &WheelCollision::shootsToBreak)
        .Field("car", &WheelCollision::car)
        .Field("rend", &WheelCollision::rend);
}

void WheelCollision::Start() { rend = GetComponent<engine::MeshRenderer>(); }

void WheelCollision::OnCollisionEnter(engine::Collision&) {
    --shootsToBreak;
    if (shootsToBreak <= 0) BreakOff();
    ShowDamage();
}

void WheelCollision::BreakOff() {
    WCol->GetTransform().SetParent(nullptr, true);
    GetTransform().SetParent(nullptr, true);
}

// The hit that knocks the wheel off, and any hit beyond the colours given, leave the colour as it is.
void WheelCollision::ShowDamage() {
    const auto index = static_cast<std::ptrdiff_t>(wheelColor.size()) - shootsToBreak;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(wheelColor.size())) return;
    rend->GetMaterial().SetColor(kColorProperty, wheelColor[static_cast<std::size_t>(index)]);
}
