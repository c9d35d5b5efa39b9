#pragma once

#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
inline Color Interpolate(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }
// The shortest turn; overshooting eases carry on past the end rotation.
inline glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }

inline float Offset(float start, float delta) { return start + delta; }
inline glm::vec3 Offset(const glm::vec3& start, const glm::vec3& delta) { return start + delta; }
inline Color Offset(const Color& start, const Color& delta) {
    return {start.r + delta.r, start.g + delta.g, start.b + delta.b, start.a + delta.a};
}
// A relative rotation turns further from the start, about the object's own axes.
inline glm::quat Offset(const glm::quat& start, const glm::quat& delta) { return start * delta; }

// A tween of any value with an Interpolate and an Offset, through a getter and a setter.
template <class V>
class ValueTrack : public TweenTrack {
public:
    using EndFrom = std::function<V(const V& start)>;

    ValueTrack(Getter<V> getter, Setter<V> setter, V endValue)
        : get(std::move(getter)), set(std::move(setter)), end(std::move(endValue)) {}
    // For ends that only make sense once the start is known (a look-at from where the object is).
    ValueTrack(Getter<V> getter, Setter<V> setter, EndFrom endFromStart)
        : get(std::move(getter)), set(std::move(setter)), endFrom(std::move(endFromStart)) {}

    void Begin(bool relative) override {
        start = get();
        to = endFrom ? endFrom(start) : relative ? Offset(start, end) : end;
    }
    void Apply(float progress) override { set(Interpolate(start, to, progress)); }

private:
    Getter<V> get;
    Setter<V> set;
    V end{};
    EndFrom endFrom;
    V start{};
    V to{};
};

}  // namespace engine
