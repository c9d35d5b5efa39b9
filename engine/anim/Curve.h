#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Linear: straight between keys (rotations the short way round). Smooth: curves through the keys,
// easing in and out of the first and last key.
enum class Interpolation { Linear, Smooth };

// Keyframed values of one channel (a position, a rotation or a scale) over clip time.
template <class T>
class Curve {
public:
    Interpolation interpolation = Interpolation::Linear;

    // Keys must come in increasing time; call Finish once they are all in. A curve of a looping
    // clip of `loopLength` seconds that ends where it starts keeps its pace through the wrap.
    void AddKey(float time, const T& value);
    void Finish(float loopLength = 0.0f);

    bool Empty() const { return times.empty(); }
    T Sample(float time) const;

private:
    std::vector<float> times;
    std::vector<T> values;
    std::vector<T> tangents;  // per second, for smooth curves
};

extern template class Curve<glm::vec3>;
extern template class Curve<glm::quat>;

using VectorCurve = Curve<glm::vec3>;
using RotationCurve = Curve<glm::quat>;

}  // namespace engine
