#include "game/player/Crosshair.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiLayout.h"

namespace {

constexpr float kViewportMinX = 0.001f;
constexpr float kViewportMaxX = 1.0f;
constexpr float kViewportMinY = 0.05f;
constexpr float kViewportMaxY = 0.95f;
constexpr float kVerticalDamping = 0.8f;

}  // namespace

void Crosshair::Reflect(engine::Type<Crosshair>& type) {
    type.Field("dir", &Crosshair::dir).Field("moveSpeedInput", &Crosshair::moveSpeedInput).Field("cross", &Crosshair::cross);
}

// A press and a release in the same frame leave the flag cleared.
void Crosshair::Update() {
    if (engine::Input::PointerPressed()) _isMousePressed = true;
    if (engine::Input::PointerReleased()) _isMousePressed = false;
    const engine::Camera* view = engine::Camera::Main();
    if (!view || !cross) return;
    const engine::Canvas* canvas = cross->GetGameObject().GetComponentInParent<engine::Canvas>(true);
    // Screen pixels become canvas units: at a scale of 2, pixel 960 lies at 480. Without a canvas
    // pixels are used as they are.
    const float scale = canvas ? canvas->ScaleFactor(engine::UiLayout::ScreenSize()) : 1.0f;
    const glm::vec3 screen = view->WorldToScreenPoint(GetTransform().GetPosition());
    cross->SetLocalPosition({screen.x / scale, screen.y / scale, screen.z});
}

// Dragging right moves the target towards world -x, and the vertical drag is damped. The axes read
// in a physics step hold only the motion no earlier step has used, so however many steps a frame
// has, a drag moves the target equally far.
void Crosshair::FixedUpdate() {
    // Runs with the pointer up as well, so a moving camera carries the target along at the edge of
    // its view.
    Clamp();
    if (!_isMousePressed) return;
    const float step = moveSpeedInput * engine::Time::fixedDeltaTime;
    dir = {-engine::Input::GetAxis("Mouse X") * step, engine::Input::GetAxis("Mouse Y") * step * kVerticalDamping, 0.0f};
    // The step is already in dir and counts again here, so travel grows with its square: 60 at a
    // 0.02 s step gives 1.2, and an axis value of 1 moves the target 1.44 units.
    GetTransform().Translate(dir * step, engine::Space::World);
}

void Crosshair::Clamp() {
    const engine::Camera* view = engine::Camera::Main();
    if (!view) return;
    // The depth in z is left alone, so the target comes back at the same distance from the camera.
    glm::vec3 viewport = view->WorldToViewportPoint(GetTransform().GetPosition());
    viewport.x = std::clamp(viewport.x, kViewportMinX, kViewportMaxX);
    viewport.y = std::clamp(viewport.y, kViewportMinY, kViewportMaxY);
    GetTransform().SetPosition(view->ViewportToWorldPoint(viewport));
}
