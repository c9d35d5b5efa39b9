#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefetch.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent.
class alignas(64) Transform : public Component {
public:
    glm::vec3 GetLocalPosition() const { return localPosition; }
    glm::quat GetLocalRotation() const { return localRotation; }
    glm::vec3 GetLocalScale() const { return localScale; }
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalPosition(const glm::vec3& value);
    void SetLocalRotation(const glm::quat& value);
    void SetLocalScale(const glm::vec3& value);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 GetPosition() const;
    glm::quat GetRotation() const;
    glm::vec3 GetEulerAngles() const;
    glm::vec3 GetLossyScale() const;
    void SetPosition(const glm::vec3& value);
    void SetRotation(const glm::quat& value);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 GetForward() const { return GetRotation() * glm::vec3(0, 0, 1); }
    glm::vec3 GetRight() const { return GetRotation() * glm::vec3(1, 0, 0); }
    glm::vec3 GetUp() const { return GetRotation() * glm::vec3(0, 1, 0); }

    glm::mat4 GetLocalToWorldMatrix() const;
    glm::mat4 GetWorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return GetRotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& offset, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = {0, 1, 0});

    Transform* GetParent() const { return parent; }
    Transform* GetRoot();
    // Re-parents; with keepWorldPose the world position, rotation and scale stay as they are,
    // otherwise the local values do. A null parent makes this a root of its scene.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    const std::vector<Transform*>& GetChildren() const { return children; }
    int GetChildCount() const { return static_cast<int>(children.size()); }
    Transform& GetChild(int index) const { return *children.at(static_cast<std::size_t>(index)); }
    int GetSiblingIndex() const;
    // A descendant by a path of names ("Body/Head"), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Set whenever this transform or an ancestor changes; whoever watches clears it.
    bool HasChanged() const { return LatestChange() > clearedAt; }
    void ClearChanged() { clearedAt = changes; }
    // For a watcher that keeps its own record of what it has seen: the stamp of the latest change to
    // this transform or one above it, against the newest stamp of all when it last looked.
    std::uint64_t LatestChange() const;
    // Asks for the two lines a read of the world pose touches here: the walk up's and the pose's.
    void PrefetchPose() const {
        Prefetch(&parent, 1);
        Prefetch(&worldPose, sizeof worldPose);
    }
    static std::uint64_t Changes() { return changes; }
    // Counts re-parentings of any transform, so that a watcher can tell at a glance whether some
    // object's ancestry may have changed.
    static std::uint64_t Reparentings() { return reparentings; }
    // The count of re-parentings as it stood after the latest one of this transform or one above
    // it (0 for none): a watcher that noted the count when it looked knows whether the object's
    // ancestry may have changed since.
    std::uint64_t LatestReparenting() const;

    // For a system that keeps plain pointers to transforms across frames, where a crowd's handles
    // would cost a cache line each (an animator's bones): a transform marked held counts its
    // destruction in HeldLosses(), so that holders look at their handles again only when one of
    // theirs may have gone.
    void MarkHeld() { held = true; }
    static std::uint64_t HeldLosses() { return heldLosses; }

    ~Transform() override;

    // Transforms are made and freed by the hundred with every spawned crowd; from a pool of their
    // own, those of one object tree lie side by side, so a frame that walks them touches few lines.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

private:
    friend class GameObject;
    friend class Scene;

    void Changed() { stamp = ++changes; }
    // Brings the world pose up to date with every change above; returns LatestChange().
    std::uint64_t UpdateWorld() const;
    glm::quat WorldRotation() const { return glm::quat(worldPose[3].w, worldPose[0].w, worldPose[1].w, worldPose[2].w); }  // (w, x, y, z)

    // A move stamps only the transform moved, from one counter of changes: what lies below finds
    // out when it is read, by the newest stamp on its way up. A crowd's animated bones then cost
    // nothing for the parts below them that nobody reads.
    //
    // Laid out by cache line (the class is aligned to one). The first line, after the component's
    // own fields, is for watchers; the second is what a pose write and the walk up touch: links,
    // stamps and the local pose; the third holds the world pose, matrix and rotation, written
    // together; the fourth is for the hierarchy's own calls.
    std::uint64_t clearedAt = 0;  // the counter when a watcher last cleared HasChanged
    bool held = false;
    alignas(64) Transform* parent = nullptr;
    std::uint64_t stamp = 0;  // of this transform's own latest change
    mutable std::uint64_t worldStamp = kNeverWorkedOut;  // LatestChange() when the world pose was worked out
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1.0f};
    // The world matrix, whose bottom row is always (0, 0, 0, 1): its four places hold the world
    // rotation instead (x, y, z, w), so that the world pose is one line, still worked out four
    // lanes at a time. The identity matrix holds the identity rotation.
    alignas(64) mutable glm::mat4 worldPose{1.0f};
    alignas(64) std::vector<Transform*> children;
    std::uint64_t reparentedAt = 0;  // the count of re-parentings after this one's latest
    static constexpr std::uint64_t kNeverWorkedOut = ~std::uint64_t{0};
    static inline std::uint64_t changes = 0;
    static inline std::uint64_t reparentings = 0;
    static inline std::uint64_t heldLosses = 0;
};

static_assert(sizeof(Transform) == 256, "four cache lines: see the layout above");

}  // namespace engine
