#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/world/SpawnManager.h"

// An arrow on the rim of the scope's sight that points the way to the citizen of the group on
// show while the citizen is out of the sight, and is gone once the group's outcome is decided.
class ScopeGuide : public engine::Behaviour {
public:
    static void Reflect(engine::Type<ScopeGuide>& type);

    engine::Ref<engine::Camera> scope;         // the view the citizen is looked for in
    engine::Ref<SpawnManager> spawner;         // which group is on show
    engine::Ref<engine::RectTransform> arrow;  // on the guide's canvas, centred; drawn pointing along +x
    float rim = 420.0f;  // canvas units from the sight's middle: where the arrow sits, and the edge of the view

    void Start() override;
    // After the scope has turned and the group has drifted this frame.
    void LateUpdate() override;

private:
    // From the sight's middle towards the citizen, while there is one out of view.
    std::optional<glm::vec2> TowardsCitizen() const;

    engine::Ref<engine::Canvas> canvas;
};
