/*
 * Keeps a local pose for each transform and derives the world pose from it on demand. A setter
 * touches only its own transform; the children are not told, but find a newer stamp when
 * UpdateWorld next climbs their parent chain. World setters convert the value into the parent's
 * space and go through the local ones, so that the change is stamped. SetParent keeps the child
 * lists, the scene's root list and the parent pointer in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

// Transforms come from a pool of their own, so that those of one copied object lie side by side and
// a crowd's walks touch few cache lines. Under the address sanitizer each is its own allocation, so
// that one used after it was freed is still caught; the browser's C++ library has no pool resources.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRANSFORMS_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TRANSFORMS_SANITIZED
#endif
#if !defined(TRANSFORMS_SANITIZED) && __has_include(<memory_resource>)
#define TRANSFORMS_POOLED 1
#include <memory_resource>
#else
#define TRANSFORMS_POOLED 0
#endif

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scene.h"

namespace engine {

#if TRANSFORMS_POOLED
namespace {

// Never freed: a transform outliving every scene (one in a static) still has its pool to go back to.
std::pmr::memory_resource& TransformPool() {
    // This pool takes no lock, so transforms must not be created or deleted on two threads at
    // once.
    static auto* pool = new std::pmr::unsynchronized_pool_resource;
    return *pool;
}

}  // namespace

void* Transform::operator new(std::size_t size) { return TransformPool().allocate(size, alignof(Transform)); }

void Transform::operator delete(void* memory, std::size_t size) {
    TransformPool().deallocate(memory, size, alignof(Transform));
}
#else
void* Transform::operator new(std::size_t size) { return ::operator new(size, std::align_val_t{alignof(Transform)}); }

void Transform::operator delete(void* memory, std::size_t) { ::operator delete(memory, std::align_val_t{alignof(Transform)}); }
#endif

std::uint64_t Transform::LatestChange() const {
    std::uint64_t latest = stamp;
    for (const Transform* t = parent; t; t = t->parent) latest = std::max(latest, t->stamp);
    return latest;
}

std::uint64_t Transform::LatestReparenting() const {
    std::uint64_t latest = reparentedAt;
    for (const Transform* t = parent; t; t = t->parent) latest = std::max(latest, t->reparentedAt);
    return latest;
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    Changed();
}

void Transform::SetLocalRotation(const glm::quat& value) {
    localRotation = glm::normalize(value);
    Changed();
}

void Transform::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    Changed();
}

glm::vec3 Transform::GetLocalEulerAngles() const { return EulerAngles(localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

Transform::~Transform() {
    if (held) ++heldLosses;
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    UpdateWorld();
    glm::mat4 matrix = worldPose;
    // The cached matrix holds the world rotation in its bottom row, so the copy gets back the 0,
    // 0, 0, 1 of an affine matrix.
    for (int axis = 0; axis < 4; ++axis) matrix[axis].w = axis == 3 ? 1.0f : 0.0f;
    return matrix;
}

// The world matrix and rotation are worked out together, once per change, from the parent's.
// Both matrices are affine, so the product is taken over the columns that are not zero: the same
// sums as a full product, without the terms that add nothing.
std::uint64_t Transform::UpdateWorld() const {
    // Brings the ancestors up to date first, then compares the newest stamp in the chain with the
    // one the cache was made from. With an own stamp of 5 and a parent now at 9, a cache made at 5
    // is rebuilt and marked 9; the next call returns early.
    const std::uint64_t latest = std::max(stamp, parent ? parent->UpdateWorld() : 0);
    if (latest == worldStamp) return latest;
    worldStamp = latest;
    // The parent's rotation in its bottom row only ever reaches this one's bottom row, which this
    // rotation then takes over.
    const glm::mat3 turn = glm::mat3_cast(localRotation);
    glm::quat rotation = localRotation;
    if (parent) {
        const glm::mat4& above = parent->worldPose;
        for (int axis = 0; axis < 3; ++axis) {
            const glm::vec3 column = turn[axis] * localScale[axis];
            worldPose[axis] = above[0] * column.x + above[1] * column.y + above[2] * column.z;
        }
        worldPose[3] = above[0] * localPosition.x + above[1] * localPosition.y + above[2] * localPosition.z + above[3];
        // Carried beside the matrix, as uneven scales can keep it from being read back from the
        // columns; normalizing stops rounding errors from growing down the chain.
        rotation = glm::normalize(parent->WorldRotation() * localRotation);
    } else {
        for (int axis = 0; axis < 3; ++axis) worldPose[axis] = glm::vec4(turn[axis] * localScale[axis], 0.0f);
        worldPose[3] = glm::vec4(localPosition, 1.0f);
    }
    worldPose[0].w = rotation.x;
    worldPose[1].w = rotation.y;
    worldPose[2].w = rotation.z;
    worldPose[3].w = rotation.w;
    return latest;
}

glm::mat4 Transform::GetWorldToLocalMatrix() const { return glm::inverse(GetLocalToWorldMatrix()); }

glm::vec3 Transform::GetPosition() const {
    UpdateWorld();
    return glm::vec3(worldPose[3]);
}

glm::quat Transform::GetRotation() const {
    UpdateWorld();
    return WorldRotation();
}

glm::vec3 Transform::GetEulerAngles() const { return EulerAngles(GetRotation()); }

// Multiplies the scales axis by axis and leaves rotations out, so it can differ from the real
// stretch when a turned child sits under an uneven scale.
glm::vec3 Transform::GetLossyScale() const { return parent ? parent->GetLossyScale() * localScale : localScale; }

void Transform::SetPosition(const glm::vec3& value) {
    // Under an unturned, unscaled parent at x = 10, a world x of 12 becomes a local x of 2.
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const glm::quat& value) {
    // Takes the parent's rotation off on the left, the side on which UpdateWorld puts it back.
    SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * value : value);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(GetRotation()) * world;
}

void Transform::Translate(const glm::vec3& offset, Space space) {
    SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat turn = Euler(eulerDegrees);
    // The side of the product picks the axes: on the right the turn is about the object's own
    // axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation * turn);
    else SetRotation(turn * GetRotation());
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    SetRotation(LookRotation(worldPoint - GetPosition(), up));
}

Transform* Transform::GetRoot() {
    Transform* root = this;
    while (root->parent) root = root->parent;
    return root;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent ? parent->children : GetGameObject().GetScene().Roots();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

// Each part of the path is matched against direct children only. For Arm/Hand with two children
// named Arm, the second is tried when the first has no Hand.
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->GetName() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    // Refuses a parent from its own subtree, which would close a loop that the climbing walks
    // never leave. Setting the same parent again keeps the sibling position.
    if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
    // Read before the links change, since these values come from the old parent.
    const glm::vec3 worldPosition = GetPosition();
    const glm::quat worldRotation = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();

    Scene& scene = GetGameObject().GetScene();
    if (parent) std::erase(parent->children, this);
    else scene.RemoveRoot(*this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    else scene.AddRoot(*this);
    reparentedAt = ++reparentings;

    if (keepWorldPose) {
        const glm::vec3 parentScale = parent ? parent->GetLossyScale() : glm::vec3(1.0f);
        // Written without Changed, which the two setters below call. A world scale of 6 under a
        // parent scale of 2 gives 3.
        localScale = worldScale / parentScale;
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    } else {
        // The local pose stays but the world pose may not; without a new stamp the old cache could
        // pass for current under the new parent.
        Changed();
    }
    GetGameObject().HierarchyChanged();
}

}  // namespace engine
