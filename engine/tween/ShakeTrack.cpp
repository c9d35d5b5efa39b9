#include "engine/tween/ShakeTrack.h"

namespace engine {

ShakeTrack::ShakeTrack(Getter<glm::vec3> getter, Setter<glm::vec3> setter, MakeCurve makeCurve)
    : get(std::move(getter)), set(std::move(setter)), make(std::move(makeCurve)) {}

void ShakeTrack::Begin(bool /*relative: a shake is always about its start*/) {
    start = get();
    curve = make();
}

void ShakeTrack::Apply(float progress) { set(start + curve->OffsetAt(progress)); }

}  // namespace engine
