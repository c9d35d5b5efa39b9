#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/core/System.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

class btCollisionDispatcher;
class btCollisionObject;
class btConvexShape;
class btTransform;
class btDefaultCollisionConfiguration;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class LayeredBroadphase;
class SweepingWorld;
class Joint;
class NearBoxContacts;
class Rigidbody;
class Transform;
class WheelCollider;

// The Bullet world of the running engine. Each Simulate is one step: transforms moved by game code
// teleport their dynamic bodies and drive their kinematic ones there, the world steps, bodies write
// their poses back, triggers are looked at where the step left everything, and the pairs that
// began to touch, on the way or at the end, are reported to the behaviours of both sides. A
// kinematic body's whole move is swept, so one put far away by its transform meets what lies
// between.
class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void Simulate(float step) override;

    LayerCollisionMatrix& CollisionMatrix() { return matrix; }
    glm::vec3 GetGravity() const;
    void SetGravity(const glm::vec3& gravity);

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      LayerMask mask, const Rigidbody* ignore = nullptr,
                                      bool includeTriggers = true);
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask);

    // Whether Bullet should look at two of our world objects at all: layers, static pairs, one body.
    bool MayTouch(const btCollisionObject& a, const btCollisionObject& b) const;

    // Bookkeeping, driven by the components' enable and disable hooks.
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void Rebuild(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);

private:
    void AddLoneCollider(Collider& collider);
    void AddArrivals();
    void AddToWorld(Collider& collider);
    static int GroupOf(int kind, int layer);
    int MaskOf(int layer) const;
    void RefileLayers();
    void MeasureBody(Rigidbody& body);
    void CloseGaps();
    void CloseBodyGaps();
    void CountBodySlots();
    void PushTransforms();
    void PrefetchAhead(std::size_t member) const;
    // Whether a re-parenting since the collider's body was last looked for put it under another.
    static bool MovedToAnotherBody(Collider& collider, const Transform& transform);
    // The collider's object's transform is passed in: a crowd's step has it at hand.
    void Place(Collider& collider, const Transform& transform);
    void ConnectJoints();
    void DisconnectJoints(const Rigidbody& body);
    void RecordStepStart();
    void PullBodies();
    void FollowBodies();
    void TouchTriggers();
    const std::vector<ContactPair>& SweepFastBodies();
    void SweepPath(const Rigidbody& body, Collider& collider, const btCollisionObject& object, const btConvexShape& shape,
                   const btTransform& from, const btTransform& to);
    void Report(const ContactPair& pair);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<NearBoxContacts> nearBoxes;
    std::unique_ptr<LayeredBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<SweepingWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    LayerCollisionMatrix matrix;
    LayerCollisionMatrix filedMatrix;  // as the proxies have it
    ContactTracker contacts;
    std::vector<Rigidbody*> bodies;  // parents before children, so that poses are written top-down
    // A body that leaves empties its place, found by the slot it keeps, until the gaps are closed:
    // a crowd leaving at once costs no more than its number. An insertion or a re-sort moves the
    // places; they are counted again when a body next leaves.
    std::size_t emptyBodies = 0;
    bool bodySlotsCounted = true;
    // A collider with its object's transform, which the object keeps for life: the step looks at
    // every one of them, and one fewer hop each counts in a crowd.
    struct Member {
        Collider* collider;
        Transform* transform;
        // The newest stamp of all when the step last looked at the transform: each collider keeps
        // its own, so that the step reads no line of the transform beyond the walk up.
        std::uint64_t seenChanges = 0;
        std::int16_t filedLayer = -1;  // as its proxy has it; none while it has no proxy of its own
        std::uint32_t awakeFor = 0;  // the step a static collider is awake for, or 0 while it sleeps
    };
    static_assert(sizeof(Member) <= 32, "every step walks them all: two to a cache line");
    void WakeStatic(Member& member);
    void SettleStatic(Member& member);
    std::vector<Member> colliders;  // in the order they joined; null where one has left since the last step
    std::size_t emptyMembers = 0;
    std::vector<Joint*> joints;
    std::vector<WheelCollider*> wheels;
    std::vector<Collider*> rebinding;
    std::vector<Transform*> moved;  // of bodies, seen changed by this step's push
    std::vector<Collider*> arriving;      // static colliders not yet in the broadphase
    std::uint64_t seenReparentings = 0;
    std::uint64_t seenLayerChanges = 0;
    std::uint32_t comingStep = 1;  // counted from 1
    std::vector<ContactPair> swept;
    std::vector<ContactPair> reporting;
    float dampingStep = 0.0f;
};

}  // namespace engine
