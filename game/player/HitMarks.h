#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

// Marks at the edge of the screen that point the way each hit on the truck came from, seen from
// the main camera: up for ahead, down for behind. Each fades out on its own; a run of hits takes
// the marks in turn, so that a second gunman shows beside the first.
class HitMarks : public engine::Behaviour {
public:
    static void Reflect(engine::Type<HitMarks>& type);

    std::vector<engine::Ref<engine::Image>> marks;  // centred on the HUD, each drawn pointing along +x
    float margin = 90.0f;        // canvas units between a mark's middle and the screen's edge
    float fadeSeconds = 0.9f;

    void Start() override;
    // A hit from `from`, a world direction from the truck towards where it came from.
    void Show(glm::vec3 from);
    // Where on screen a hit from `from` points, as a unit vector from the middle (y up).
    static glm::vec2 ScreenDirection(glm::vec3 from, glm::vec3 cameraRight, glm::vec3 cameraForward);

private:
    glm::vec2 EdgePoint(glm::vec2 direction) const;

    engine::Ref<engine::Canvas> canvas;
    std::size_t next = 0;      // the mark the next hit takes
    glm::vec2 lastDirection{0.0f};  // the last hit's, for dumps
};
