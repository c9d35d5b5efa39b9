#pragma once

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/tween/ShakeCurve.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// Adds a ShakeCurve's offsets to a vector value. The curve is drawn when the tween starts, so
// that a delayed or restarted shake draws from the random state of its own moment.
class ShakeTrack : public TweenTrack {
public:
    using MakeCurve = std::function<ShakeCurve()>;

    ShakeTrack(Getter<glm::vec3> getter, Setter<glm::vec3> setter, MakeCurve makeCurve);

    void Begin(bool relative) override;
    void Apply(float progress) override;

private:
    Getter<glm::vec3> get;
    Setter<glm::vec3> set;
    MakeCurve make;
    glm::vec3 start{0.0f};
    std::optional<ShakeCurve> curve;
};

}  // namespace engine
