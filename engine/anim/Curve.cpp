#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Smooth curves are cubic Hermite segments; quaternions are treated as 4-vectors and normalised
// afterwards, which is close enough to the true arc for the spacing of animation keys.
glm::vec4 AsVector(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat AsQuat(const glm::vec4& v) { return glm::normalize(glm::quat(v.w, v.x, v.y, v.z)); }

template <class V>
V Hermite(const V& p0, const V& m0, const V& p1, const V& m1, float span, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * span * m0 + (-2 * u3 + 3 * u2) * p1 +
           (u3 - u2) * span * m1;
}

glm::vec3 Linear(const glm::vec3& a, const glm::vec3& b, float u) { return glm::mix(a, b, u); }
glm::quat Linear(const glm::quat& a, const glm::quat& b, float u) { return glm::slerp(a, b, u); }

glm::vec3 Smooth(const glm::vec3& p0, const glm::vec3& m0, const glm::vec3& p1, const glm::vec3& m1, float span,
                 float u) {
    return Hermite(p0, m0, p1, m1, span, u);
}
glm::quat Smooth(const glm::quat& p0, const glm::quat& m0, const glm::quat& p1, const glm::quat& m1, float span,
                 float u) {
    return AsQuat(Hermite(AsVector(p0), AsVector(m0), AsVector(p1), AsVector(m1), span, u));
}

glm::vec3 Tangent(const glm::vec3& before, const glm::vec3& after, float span) { return (after - before) / span; }
glm::quat Tangent(const glm::quat& before, const glm::quat& after, float span) {
    const glm::vec4 t = (AsVector(after) - AsVector(before)) / span;
    return {t.w, t.x, t.y, t.z};
}

// Neighbouring rotation keys on the same hemisphere, so that interpolation takes the short way.
glm::quat Align(const glm::quat& previous, const glm::quat& value) {
    return glm::dot(previous, value) < 0.0f ? -value : value;
}
glm::vec3 Align(const glm::vec3&, const glm::vec3& value) { return value; }

constexpr float kSameValue = 1e-5f;
bool Closed(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(kSameValue))); }
bool Closed(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - kSameValue; }

}  // namespace

template <class T>
void Curve<T>::AddKey(float time, const T& value) {
    times.push_back(time);
    values.push_back(values.empty() ? value : Align(values.back(), value));
}

template <class T>
void Curve<T>::Finish(float loopLength) {
    tangents.assign(values.size(), T{});
    if (interpolation != Interpolation::Smooth) return;
    const std::size_t last = values.size() - 1;
    // The first and last keys keep a zero tangent, easing out of and into them, unless the curve
    // closes a loop: then the keys either side of the wrap set the pace there.
    for (std::size_t i = 1; i < last; ++i) tangents[i] = Tangent(values[i - 1], values[i + 1], times[i + 1] - times[i - 1]);
    const bool closesLoop = loopLength > 0.0f && last >= 2 && times.front() == 0.0f && times.back() == loopLength &&
                            Closed(values.front(), values.back());
    if (!closesLoop) return;
    const float span = (times[1] - times[0]) + (times[last] - times[last - 1]);
    tangents.front() = Tangent(Align(values.front(), values[last - 1]), values[1], span);
    tangents.back() = Tangent(values[last - 1], Align(values.back(), values[1]), span);
}

template <class T>
T Curve<T>::Sample(float time) const {
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    const auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const std::size_t key = next - 1;
    const float span = times[next] - times[key];
    const float u = (time - times[key]) / span;
    if (interpolation == Interpolation::Linear) return Linear(values[key], values[next], u);
    return Smooth(values[key], tangents[key], values[next], tangents[next], span, u);
}

template class Curve<glm::vec3>;
template class Curve<glm::quat>;

}  // namespace engine
