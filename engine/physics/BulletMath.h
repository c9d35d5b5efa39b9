#pragma once

#include <cmath>
#include <string_view>

#include <LinearMath/btTransform.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const glm::quat& q) { return IsFinite(glm::vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

// A NaN or infinity that reached Bullet would spread through every body it touches, so such a value
// stops at the API with one log line naming the object.
template <class V>
bool AcceptFinite(const Component& who, std::string_view what, const V& value) {
    if (IsFinite(value)) return true;
    Log::Error("physics: '{}' refused a non-finite {}", who.GetName(), what);
    return false;
}
inline bool AcceptFinite(const Component& who, std::string_view what, float value) {
    return AcceptFinite(who, what, glm::vec3(value));
}

}  // namespace engine
