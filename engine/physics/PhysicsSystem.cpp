#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayeredBroadphase.h"
#include "engine/physics/NearBoxContacts.h"
#include "engine/physics/NearestRay.h"
#include "engine/physics/SweepingWorld.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WorldObjects.h"

namespace engine {
namespace {

// Our pair filter decides what meets what, so the broadphase's filter bits are ours to use. A
// proxy's group tells what kind of world object it stands for and holds its layer; its mask holds
// the layers that layer touches. The broadphase files proxies by layer and kind, and the pairs a
// packed crowd's proxies still find are almost all turned away on the two proxies alone, before a
// look at the objects behind them.
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kPushingGroup = 32;  // a dynamic body or a trigger: a pair needs one to push or report
constexpr int kBodilessGroup = LayeredBroadphase::kStill;  // two colliders of no body never meet

int LayerOf(const btBroadphaseProxy& proxy) { return LayeredBroadphase::LayerOf(proxy); }

bool LayersTouch(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    const auto touches = [](const btBroadphaseProxy& x, int layer) {
        return (static_cast<std::uint32_t>(x.m_collisionFilterMask) >> layer) & 1u;
    };
    return touches(a, LayerOf(b)) && touches(b, LayerOf(a));
}

// What the proxies alone rule out; MayTouch has the last word on the rest.
bool ProxiesMayTouch(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    const int kinds = a.m_collisionFilterGroup | b.m_collisionFilterGroup;
    if (a.m_collisionFilterGroup & b.m_collisionFilterGroup & kBodilessGroup) return false;
    return (kinds & kPushingGroup) && LayersTouch(a, b);
}

// Lets Bullet pair only what the layer rules allow, and nothing that could never report or push.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsSystem& owner) : physics(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return ProxiesMayTouch(*proxy0, *proxy1) &&
               physics.MayTouch(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    }
    const PhysicsSystem& physics;
};

// One side of a candidate pair, as the rules see it.
struct Side {
    const Rigidbody* body = nullptr;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
};

std::optional<Side> SideOf(const btCollisionObject& object) {
    if (const Rigidbody* body = BodyOf(object))
        return Side{body, body->GetGameObject().GetLayer(), false, !body->IsKinematic()};
    if (const Collider* collider = LoneColliderOf(object))
        return Side{collider->GetAttachedRigidbody(), collider->GetGameObject().GetLayer(), collider->isTrigger, false};
    return std::nullopt;
}

bool IsDynamic(const Rigidbody* body) { return body && !body->IsKinematic(); }

btTransform PoseOf(const Transform& transform, const glm::vec3& localCenter) {
    return ToBullet(transform.TransformPoint(localCenter), transform.GetRotation());
}

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.GetParent(); t; t = t->GetParent()) ++depth;
    return depth;
}

Rigidbody* SimulatedBodyFor(const Collider& collider) {
    Rigidbody* body = collider.GetComponentInParent<Rigidbody>();
    return body && body->IsSimulated() ? body : nullptr;
}

float SmallestExtent(const btCollisionShape& shape) {
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    return std::max(0.0f, std::min({size.x(), size.y(), size.z()}));
}

// How far from a body's origin a shape placed at `local` in it reaches.
float ReachOf(const btCollisionShape& shape, const btTransform& local) {
    btVector3 centre;
    btScalar radius = 0;
    shape.getBoundingSphere(centre, radius);
    return (local * centre).length() + radius;
}

// Every world object of ours that one collider of a fast body passes on its way and that it would
// report: triggers, and for a driven (kinematic) body the dynamic bodies it runs through, which
// nothing else stops it at. Each is added to `passes` as a copy of `pass` naming what was met.
struct PathSweep : btCollisionWorld::ConvexResultCallback {
    PathSweep(const PhysicsSystem& owner, const btCollisionObject& moving, const ContactPair& sweptPass, bool driven,
              std::vector<ContactPair>& found)
        : physics(owner), mover(moving), collider(*sweptPass.a), pass(sweptPass), withBodies(driven), passes(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& other = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (&other == &mover || !physics.MayTouch(mover, other)) return false;
        const Collider* lone = LoneColliderOf(other);
        return collider.isTrigger || (lone && lone->isTrigger) || (withBodies && BodyOf(other));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        if (Collider* other = ColliderAt(*result.m_hitCollisionObject, child))
            if (other != &collider && (other->isTrigger || collider.isTrigger || withBodies)) {
                passes.push_back(pass);
                passes.back().b = other;
            }
        return m_closestHitFraction;  // keep going: everything on the path counts
    }
    const PhysicsSystem& physics;
    const btCollisionObject& mover;
    const Collider& collider;
    const ContactPair& pass;
    bool withBodies;
    std::vector<ContactPair>& passes;
};

bool IsTriggerPair(const btBroadphasePair& pair) {
    return ((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) & kTriggerGroup) != 0;
}

// The step's own contact pass leaves trigger pairs alone: they are looked at once the bodies have
// moved, so that an overlap is seen in the step in which it begins.
void SolidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (!IsTriggerPair(pair)) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const btCollisionObject& sphere, LayerMask layers) : probe(sphere), mask(layers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return IsOurs(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() > 0) return 0;
        const bool probeFirst = wrap0->getCollisionObject() == &probe;
        const btCollisionObject& other = *(probeFirst ? wrap1 : wrap0)->getCollisionObject();
        Collider* hit = ColliderAt(other, probeFirst ? index1 : index0);
        if (hit && mask.Contains(hit->GetGameObject().GetLayer()) && std::find(found.begin(), found.end(), hit) == found.end())
            found.push_back(hit);
        return 0;
    }
    const btCollisionObject& probe;
    LayerMask mask;
    std::vector<Collider*> found;
};

// The behaviours that hear about a collider's contacts: its object's, and its body's object's.
template <class Call>
void NotifySide(const Collider& collider, Call call) {
    std::vector<Behaviour*> listeners = collider.GetGameObject().GetComponents<Behaviour>();
    if (const Rigidbody* body = collider.GetAttachedRigidbody(); body && &body->GetGameObject() != &collider.GetGameObject())
        for (Behaviour* behaviour : body->GetGameObject().GetComponents<Behaviour>()) listeners.push_back(behaviour);
    for (Behaviour* listener : listeners) {
        if (!collider.IsInWorld()) return;  // an earlier listener switched it off
        if (listener->IsActiveAndEnabled()) call(*listener);
    }
}

Collision Describe(Collider& other, const ContactPoint& contact, float impulse, const glm::vec3& relativeVelocity) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.GetAttachedRigidbody();
    collision.gameObject = &other.GetGameObject();
    collision.relativeVelocity = relativeVelocity;
    collision.impulse = contact.normal * impulse;
    collision.contacts.push_back(contact);
    return collision;
}

// A step through `count` places that visits each once (it shares no factor with `count`) and
// lands about 0.618 of the way round each time, so that each stretch of visits is spread over all.
std::size_t ScatteringStride(std::size_t count) {
    if (count < 3) return 1;
    std::size_t stride = static_cast<std::size_t>(static_cast<double>(count) * 0.6180339887);
    while (std::gcd(stride, count) != 1) ++stride;
    return stride;
}

// A lone collider's bounds in the broadphase are given this much room all round, so that one
// moved a little at a time (a hit box on an animated bone, a zombie's capsule) is filed again only
// once it leaves them, rather than searched against the whole tree for new pairs every step. The
// narrowphase looks at the true shapes, so the room changes which pairs are looked at, never what
// touches.
constexpr btScalar kBoundsRoom = 0.3f;

bool Holds(const btBroadphaseProxy& proxy, const btVector3& low, const btVector3& high) {
    return proxy.m_aabbMin.x() <= low.x() && proxy.m_aabbMin.y() <= low.y() && proxy.m_aabbMin.z() <= low.z() &&
           high.x() <= proxy.m_aabbMax.x() && high.y() <= proxy.m_aabbMax.y() && high.z() <= proxy.m_aabbMax.z();
}

}  // namespace

PhysicsSystem::PhysicsSystem()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      nearBoxes(std::make_unique<NearBoxContacts>(*dispatcher, *configuration)),
      broadphase(std::make_unique<LayeredBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<SweepingWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get())),
      filter(std::make_unique<PairFilter>(*this)) {
    world->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders only move when game code moves them, and then we refresh their bounds.
    world->setForceUpdateAllAabbs(false);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    dispatcher->setNearCallback(SolidPairsOnly);
}

PhysicsSystem::~PhysicsSystem() = default;

glm::vec3 PhysicsSystem::GetGravity() const { return ToGlm(world->getGravity()); }

void PhysicsSystem::SetGravity(const glm::vec3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("physics: refused a non-finite gravity");
        return;
    }
    world->setGravity(ToBullet(gravity));
    CloseBodyGaps();
    for (Rigidbody* body : bodies) {
        if (body->useGravity) body->bulletBody->setGravity(ToBullet(gravity));
        body->WakeUp();
    }
}

bool PhysicsSystem::MayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
    const std::optional<Side> x = SideOf(a);
    const std::optional<Side> y = SideOf(b);
    if (!x || !y) return true;  // queries' own probes
    if (!x->body && !y->body) return false;
    if (x->body == y->body) return false;
    if (!x->trigger && !y->trigger && !x->dynamic && !y->dynamic) return false;
    return matrix.Collides(x->layer, y->layer);
}

// --- Membership -------------------------------------------------------------------------------

void PhysicsSystem::Attach(Collider& collider) {
    if (collider.system || !collider.IsActiveAndEnabled() || !StaysActive(collider.GetGameObject())) return;
    Transform& transform = collider.GetTransform();
    if (!AcceptFinite(collider, "position", transform.GetPosition())) return;
    std::unique_ptr<btCollisionShape> shape = collider.CreateShape(glm::abs(transform.GetLossyScale()));
    if (!shape) return;
    shape->setUserPointer(&collider);
    collider.shape = std::move(shape);
    collider.system = this;
    collider.body = SimulatedBodyFor(collider);
    collider.boundAt = Transform::Reparentings();
    collider.memberSlot = static_cast<int>(colliders.size());
    colliders.push_back(Member{&collider, &transform});
    if (collider.body && !collider.isTrigger) {
        collider.body->solids.push_back(&collider);
        Rebuild(*collider.body);
    } else {
        AddLoneCollider(collider);
    }
}

void PhysicsSystem::AddLoneCollider(Collider& collider) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape.get());
    object->setUserPointer(&collider);
    object->setUserIndex(kColliderTag);
    // A collider riding on a body moves every step; Bullet must not put it to sleep.
    int flags = collider.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    if (collider.body) object->setActivationState(DISABLE_DEACTIVATION);
    object->setFriction(collider.friction);
    object->setRestitution(collider.bounciness);
    object->setWorldTransform(PoseOf(collider.GetTransform(), collider.center));
    collider.standalone = std::move(object);
    if (collider.body) {
        AddToWorld(collider);
        collider.body->riders.push_back(&collider);
        MeasureBody(*collider.body);
    } else {
        arriving.push_back(&collider);
    }
}

// A static collider enters the broadphase only when the world is next looked at, where it is by
// then. Spawned objects are copied where their original stands and moved afterwards; entering
// at once, each copy would first be paired against every earlier one on that spot.
//
// A crowd arrives in the order it was placed, row by row, and the broadphase's tree, filed in that
// order, would grow one long branch that every later filing walks down. The arrivals are filed in
// a scattered order instead, a golden-ratio stride through them, as if they came at random.
void PhysicsSystem::AddArrivals() {
    const std::size_t count = arriving.size();
    const std::size_t stride = ScatteringStride(count);
    for (std::size_t i = 0, at = 0; i < count; ++i, at = (at + stride) % count) {
        Collider* collider = arriving[at];
        collider->standalone->setWorldTransform(PoseOf(collider->GetTransform(), collider->center));
        AddToWorld(*collider);
        WakeStatic(colliders[static_cast<std::size_t>(collider->memberSlot)]);
    }
    arriving.clear();
}

void PhysicsSystem::AddToWorld(Collider& collider) {
    const int kind = (collider.isTrigger ? kTriggerGroup | kPushingGroup : 0) | (collider.body ? 0 : kBodilessGroup);
    const int layer = collider.GetGameObject().GetLayer();
    colliders[static_cast<std::size_t>(collider.memberSlot)].filedLayer = static_cast<std::int16_t>(layer);
    if (collider.body) world->addCollisionObject(collider.standalone.get(), GroupOf(kind, layer), MaskOf(layer));
    else world->AddStill(*collider.standalone, GroupOf(kind, layer), MaskOf(layer));
}

int PhysicsSystem::GroupOf(int kind, int layer) { return LayeredBroadphase::GroupOf(kind, layer); }

int PhysicsSystem::MaskOf(int layer) const { return static_cast<int>(matrix.Row(layer)); }

// Game code may change layers, and the matrix may be read anew: the proxies take both up before
// the step looks for pairs. A crowd's colliders are only looked at when some layer changed.
void PhysicsSystem::RefileLayers() {
    const bool reread = !(matrix == filedMatrix);
    if (!reread && GameObject::LayerChanges() == seenLayerChanges) return;
    filedMatrix = matrix;
    seenLayerChanges = GameObject::LayerChanges();
    const auto refile = [this](btCollisionObject& object, int layer) {
        btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
        broadphase->Refile(proxy, GroupOf(proxy.m_collisionFilterGroup & LayeredBroadphase::kKindBits, layer), MaskOf(layer));
    };
    for (Rigidbody* body : bodies) refile(*body->bulletBody, body->GetGameObject().GetLayer());
    for (Member& member : colliders) {
        if (!member.collider) continue;
        const int layer = member.collider->GetGameObject().GetLayer();
        if (layer == member.filedLayer && !reread) continue;
        member.filedLayer = static_cast<std::int16_t>(layer);
        if (btCollisionObject* object = member.collider->standalone.get(); object && object->getBroadphaseHandle())
            refile(*object, layer);
    }
}

// A static collider is awake for the step after it was added or moved, so that bodies asleep by it
// look again; one moved step after step (a hit box on an animated bone) just stays awake.
void PhysicsSystem::WakeStatic(Member& member) {
    if (member.awakeFor == 0) member.collider->standalone->forceActivationState(ACTIVE_TAG);
    member.awakeFor = comingStep;
}

void PhysicsSystem::SettleStatic(Member& member) {
    member.collider->standalone->forceActivationState(ISLAND_SLEEPING);
    member.awakeFor = 0;
}

void PhysicsSystem::Detach(Collider& collider) {
    if (collider.system != this) return;
    contacts.Forget(collider);
    // Its place is left empty until the next step closes the gaps: a crowd leaving at once costs
    // no more than its number.
    colliders[static_cast<std::size_t>(std::exchange(collider.memberSlot, -1))].collider = nullptr;
    ++emptyMembers;
    std::erase(rebinding, &collider);
    Rigidbody* body = std::exchange(collider.body, nullptr);
    if (collider.standalone) {
        if (!collider.standalone->getBroadphaseHandle()) std::erase(arriving, &collider);
        else if (body) world->removeCollisionObject(collider.standalone.get());
        else world->RemoveStill(*collider.standalone);
        collider.standalone.reset();
        if (body) {
            std::erase(body->riders, &collider);
            MeasureBody(*body);
        }
    } else if (body) {
        std::erase(body->solids, &collider);
        Rebuild(*body);
    }
    collider.shape.reset();
    collider.system = nullptr;
}

void PhysicsSystem::AddBody(Rigidbody& body) {
    if (body.system) return;
    Transform& transform = body.GetTransform();
    if (!AcceptFinite(body, "position", transform.GetPosition())) return;
    body.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, body.compound.get());
    body.bulletBody = std::make_unique<btRigidBody>(info);
    btRigidBody& bullet = *body.bulletBody;
    bullet.setUserPointer(&body);
    bullet.setUserIndex(kBodyTag);
    bullet.setWorldTransform(PoseOf(transform, glm::vec3(0.0f)));
    bullet.setInterpolationWorldTransform(bullet.getWorldTransform());
    bullet.setLinearVelocity(ToBullet(body.velocity));
    bullet.setAngularVelocity(ToBullet(glm::radians(body.angularVelocity)));
    body.system = this;
    body.depth = DepthOf(transform);
    CloseBodyGaps();
    const auto place = std::upper_bound(bodies.begin(), bodies.end(), body.depth,
                                        [](int depth, const Rigidbody* other) { return depth < other->depth; });
    bodySlotsCounted = bodySlotsCounted && place == bodies.end();
    body.bodySlot = static_cast<std::size_t>(place - bodies.begin());
    bodies.insert(place, &body);
    Rebuild(body);
    // Colliders that were static until now, or belonged to a body further up, join this one.
    for (Collider* collider : body.GetComponentsInChildren<Collider>()) {
        if (collider->system && collider->body != &body && SimulatedBodyFor(*collider) == &body) {
            Detach(*collider);
            Attach(*collider);
        }
    }
}

void PhysicsSystem::RemoveBody(Rigidbody& body) {
    if (body.system != this) return;
    DisconnectJoints(body);
    // In the order they joined, as they join again.
    std::vector<Collider*> members = body.solids;
    members.insert(members.end(), body.riders.begin(), body.riders.end());
    std::sort(members.begin(), members.end(), [](const Collider* a, const Collider* b) { return a->memberSlot < b->memberSlot; });
    for (Collider* member : members) Detach(*member);
    world->removeRigidBody(body.bulletBody.get());
    CountBodySlots();
    bodies[body.bodySlot] = nullptr;
    ++emptyBodies;
    body.bulletBody.reset();
    body.compound.reset();
    body.system = nullptr;
    // What is left of the object stays in the world as static colliders (or joins a body above).
    for (Collider* member : members) Attach(*member);
}

void PhysicsSystem::Rebuild(Rigidbody& body) {
    btRigidBody& bullet = *body.bulletBody;
    const bool inWorld = bullet.getBroadphaseHandle() != nullptr;  // a new body is not yet
    if (inWorld) world->removeRigidBody(&bullet);
    btCompoundShape& compound = *body.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    btCollisionShape* shape = &compound;
    const auto& solids = body.solids;
    // A lone shape at the body's origin goes in as it is, which spares the compound's indirection.
    if (solids.size() == 1 && &solids[0]->GetGameObject() == &body.GetGameObject() && solids[0]->center == glm::vec3(0.0f)) {
        shape = solids[0]->shape.get();
    } else {
        const btTransform toBody = bullet.getWorldTransform().inverse();
        for (Collider* solid : solids) compound.addChildShape(toBody * PoseOf(solid->GetTransform(), solid->center), solid->shape.get());
    }
    bullet.setCollisionShape(shape);
    if (!solids.empty()) {
        bullet.setFriction(solids[0]->friction);
        bullet.setRestitution(solids[0]->bounciness);
    }
    body.ApplyMassAndFlags();
    MeasureBody(body);
    const int layer = body.GetGameObject().GetLayer();
    world->addRigidBody(&bullet, GroupOf(body.IsKinematic() ? 0 : kPushingGroup, layer), MaskOf(layer));
}

void PhysicsSystem::MeasureBody(Rigidbody& body) {
    float size = std::numeric_limits<float>::infinity();
    float reach = 0.0f;
    const auto measure = [&](const btCollisionShape& shape, const btTransform& local) {
        size = std::min(size, SmallestExtent(shape));
        reach = std::max(reach, ReachOf(shape, local));
    };
    SweepingWorld::ForEachPart(*body.bulletBody->getCollisionShape(),
                               [&](const btConvexShape& shape, int, const btTransform& local) { measure(shape, local); });
    const btTransform& pose = body.bulletBody->getWorldTransform();
    for (const Collider* rider : body.riders) measure(*rider->shape, pose.inverseTimes(rider->standalone->getWorldTransform()));
    body.sweepSize = std::isfinite(size) ? size : 0.0f;
    body.sweepReach = reach;
}

void PhysicsSystem::AddJoint(Joint& joint) {
    if (std::find(joints.begin(), joints.end(), &joint) == joints.end()) joints.push_back(&joint);
}

void PhysicsSystem::RemoveJoint(Joint& joint) {
    if (joint.constraint) world->removeConstraint(joint.constraint.get());
    joint.constraint.reset();
    std::erase(joints, &joint);
}

void PhysicsSystem::AddWheel(WheelCollider& wheel) {
    if (std::find(wheels.begin(), wheels.end(), &wheel) == wheels.end()) wheels.push_back(&wheel);
}

void PhysicsSystem::RemoveWheel(WheelCollider& wheel) { std::erase(wheels, &wheel); }

// --- The step ---------------------------------------------------------------------------------

void PhysicsSystem::Simulate(float step) {
    CloseBodyGaps();
    if (step != dampingStep) {
        dampingStep = step;
        for (Rigidbody* body : bodies) body->ApplyDamping(step);
    }
    CloseGaps();
    RefileLayers();
    PushTransforms();
    ConnectJoints();
    for (WheelCollider* wheel : wheels) wheel->Simulate(*this, step);
    RecordStepStart();
    world->stepSimulation(step, 0, step);
    PullBodies();
    FollowBodies();
    TouchTriggers();
    const std::vector<ContactPair>& began = contacts.Update(*dispatcher, SweepFastBodies());
    reporting.assign(began.begin(), began.end());
    for (const ContactPair& pair : reporting) Report(pair);
    ++comingStep;
}

void PhysicsSystem::CloseGaps() {
    if (emptyMembers == 0) return;
    std::erase_if(colliders, [](const Member& member) { return member.collider == nullptr; });
    for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i].collider->memberSlot = static_cast<int>(i);
    emptyMembers = 0;
}

void PhysicsSystem::CloseBodyGaps() {
    if (emptyBodies == 0) return;
    std::erase(bodies, nullptr);
    emptyBodies = 0;
    bodySlotsCounted = false;
}

void PhysicsSystem::CountBodySlots() {
    if (bodySlotsCounted) return;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]) bodies[i]->bodySlot = i;
    bodySlotsCounted = true;
}

void PhysicsSystem::PushTransforms() {
    bool reordered = false;
    for (Rigidbody* body : bodies) {
        Transform& transform = body->GetTransform();
        if (!transform.HasChanged()) continue;
        moved.push_back(&transform);
        const glm::vec3 position = transform.GetPosition();
        const glm::quat rotation = transform.GetRotation();
        if (AcceptFinite(*body, "position", position) && AcceptFinite(*body, "rotation", rotation))
            body->MoveTo(position, rotation);
        const int depth = DepthOf(transform);  // a re-parented body may now sit below another
        reordered = reordered || depth != body->depth;
        body->depth = depth;
    }
    if (reordered) {
        std::stable_sort(bodies.begin(), bodies.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->depth < b->depth; });
        bodySlotsCounted = false;
    }
    AddArrivals();
    // Only a re-parenting can move a collider to another body (bodies coming and going rebind
    // their colliders themselves), so the search for the nearest body is spared otherwise, and is
    // made only for a collider whose own ancestry changed since its body was last looked for: a
    // crowd spawned into the scene re-parents, but not what was there before it.
    const bool reparented = std::exchange(seenReparentings, Transform::Reparentings()) != seenReparentings;
    rebinding.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        PrefetchAhead(i);
        Member& member = colliders[i];
        Collider* collider = member.collider;
        if (!collider) continue;
        if (member.transform->LatestChange() <= member.seenChanges) {
            if (member.awakeFor != 0 && member.awakeFor != comingStep) SettleStatic(member);  // awake for the last step only
            continue;
        }
        member.seenChanges = Transform::Changes();
        if (reparented && MovedToAnotherBody(*collider, *member.transform)) {
            rebinding.push_back(collider);
        } else if (collider->standalone) {
            Place(*collider, *member.transform);
            if (!collider->body) WakeStatic(member);
        }
    }
    // A collider whose object was re-parented leaves its old body for its new one (or none).
    while (!rebinding.empty()) {
        Collider& collider = *rebinding.back();
        rebinding.pop_back();
        Detach(collider);
        Attach(collider);
    }
    // Only what was seen to change needs clearing: the rest of the scene is left untouched.
    for (Transform* transform : moved) transform->ClearChanged();
    moved.clear();
}

// A crowd's colliders are read one after another, each through its transform chain and its Bullet
// object, and hardly any of it is still in cache: asking for those of the colliders a few places
// on lets their misses overlap. Each stage reads only what an earlier one asked for.
void PhysicsSystem::PrefetchAhead(std::size_t member) const {
    const auto ahead = [&](std::size_t distance) -> const Member* {
        const std::size_t at = member + distance;
        return at < colliders.size() && colliders[at].collider ? &colliders[at] : nullptr;
    };
    if (const Member* far = ahead(8)) {
        far->transform->PrefetchPose();
        Prefetch(&far->collider->center, 64);
    }
    if (const Member* near = ahead(4)) {
        if (const Transform* parent = near->transform->GetParent()) parent->PrefetchPose();
        if (const btCollisionObject* object = near->collider->standalone.get()) PrefetchObject(*object);
    }
    if (const Member* next = ahead(2)) {
        const Transform* parent = next->transform->GetParent();
        if (const Transform* grandparent = parent ? parent->GetParent() : nullptr) grandparent->PrefetchPose();
        if (const btCollisionObject* object = next->collider->standalone.get()) {
            if (const btBroadphaseProxy* proxy = object->getBroadphaseHandle()) Prefetch(proxy, 1);
            Prefetch(object->getCollisionShape(), 1);
        }
    }
}

bool PhysicsSystem::MovedToAnotherBody(Collider& collider, const Transform& transform) {
    if (transform.LatestReparenting() <= collider.boundAt) return false;
    collider.boundAt = Transform::Reparentings();
    return SimulatedBodyFor(collider) != collider.body;
}

void PhysicsSystem::Place(Collider& collider, const Transform& transform) {
    btCollisionObject& object = *collider.standalone;
    object.setWorldTransform(PoseOf(transform, collider.center));
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= threshold;
    high += threshold;
    btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    const btVector3 room(kBoundsRoom, kBoundsRoom, kBoundsRoom);
    if (Holds(proxy, low, high)) return;
    if ((high - low).length2() < btScalar(1e12)) {
        broadphase->setAabb(&proxy, low - room, high + room, dispatcher.get());
    } else {
        world->updateSingleAabb(&object);  // Bullet's own report of a collider flung out of bounds
    }
}

void PhysicsSystem::ConnectJoints() {
    for (Joint* joint : joints) {
        if (joint->constraint) continue;
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        Rigidbody* other = joint->connectedBody.Get();
        if (!own || !own->IsSimulated() || (other && !other->IsSimulated())) continue;
        btRigidBody& otherBody = other ? *other->bulletBody : btTypedConstraint::getFixedBody();
        joint->constraint = joint->CreateConstraint(*own->bulletBody, otherBody);
        world->addConstraint(joint->constraint.get(), !joint->enableCollision);
        own->WakeUp();
    }
}

void PhysicsSystem::DisconnectJoints(const Rigidbody& body) {
    for (Joint* joint : joints) {
        if (!joint->constraint) continue;
        const btTypedConstraint& constraint = *joint->constraint;
        if (&constraint.getRigidBodyA() != body.bulletBody.get() && &constraint.getRigidBodyB() != body.bulletBody.get())
            continue;
        world->removeConstraint(joint->constraint.get());
        joint->constraint.reset();
    }
}

void PhysicsSystem::RecordStepStart() {
    for (Rigidbody* body : bodies) {
        // Where the body was when the last step ended, or where game code put a dynamic body since:
        // a driven body's new pose is already set, and its old one is what Bullet moves it from.
        const btTransform& from = body->bulletBody->getInterpolationWorldTransform();
        body->stepStartPosition = ToGlm(from.getOrigin());
        body->stepStartRotation = ToGlm(from.getRotation());
        body->stepStartVelocity = body->velocity;
    }
}

void PhysicsSystem::PullBodies() {
    for (Rigidbody* body : bodies) {
        const btRigidBody& bullet = *body->bulletBody;
        if (body->isKinematic ? !std::exchange(body->moveRequested, false) : !bullet.isActive()) continue;
        const btTransform& pose = bullet.getWorldTransform();
        Transform& transform = body->GetTransform();
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Our own write is no move by game code; colliders riding on the body follow it next step.
        transform.ClearChanged();
        body->movedByStep = true;
        body->velocity = ToGlm(bullet.getLinearVelocity());
        body->angularVelocity = glm::degrees(ToGlm(bullet.getAngularVelocity()));
    }
}

// Colliders riding on a body as their own world objects join it where the step left it, in time for
// the step's trigger pass.
void PhysicsSystem::FollowBodies() {
    for (Rigidbody* body : bodies)
        if (std::exchange(body->movedByStep, false))
            for (Collider* rider : body->riders) Place(*rider, rider->GetTransform());
}

// Trigger pairs, looked at where the step left everything. Bullet paired each body with what lies
// about both its pose before the step and the pose it was heading for, so the pairs are all there.
void PhysicsSystem::TouchTriggers() {
    btBroadphasePairArray& pairs = world->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        if (IsTriggerPair(pairs[i])) btCollisionDispatcher::defaultNearCallback(pairs[i], *dispatcher, world->getDispatchInfo());
}

const std::vector<ContactPair>& PhysicsSystem::SweepFastBodies() {
    swept.clear();
    for (Rigidbody* body : bodies) {
        const btRigidBody& bullet = *body->bulletBody;
        const btTransform from = ToBullet(body->stepStartPosition, body->stepStartRotation);
        const btTransform& to = bullet.getWorldTransform();
        if (body->sweepSize <= 0.0f || !SweepingWorld::Outruns(from, to, body->sweepSize, body->sweepReach)) continue;
        SweepingWorld::ForEachPart(*bullet.getCollisionShape(),
                                   [&](const btConvexShape& shape, int part, const btTransform& local) {
                                       if (Collider* collider = ColliderAt(bullet, part))
                                           SweepPath(*body, *collider, bullet, shape, from * local, to * local);
                                   });
        for (Collider* rider : body->riders) {
            if (!rider->shape->isConvex()) continue;
            const btTransform& end = rider->standalone->getWorldTransform();
            const auto& shape = static_cast<const btConvexShape&>(*rider->shape);
            SweepPath(*body, *rider, *rider->standalone, shape, from * to.inverseTimes(end), end);
        }
    }
    return swept;
}

void PhysicsSystem::SweepPath(const Rigidbody& body, Collider& collider, const btCollisionObject& object,
                              const btConvexShape& shape, const btTransform& from, const btTransform& to) {
    const glm::vec3 travel = ToGlm(to.getOrigin() - from.getOrigin());
    const glm::vec3 back = glm::dot(travel, travel) > 0.0f ? glm::normalize(-travel) : glm::vec3(0, 1, 0);
    const ContactPair pass{&collider, nullptr, ToGlm(to.getOrigin()), back, 0.0f};
    PathSweep sweep(*this, object, pass, body.isKinematic, swept);
    world->SweepShape(object, shape, from, to, sweep);
}

void PhysicsSystem::Report(const ContactPair& pair) {
    Collider& a = *pair.a;
    Collider& b = *pair.b;
    if (!a.IsInWorld() || !b.IsInWorld() || !matrix.Collides(a.GetGameObject().GetLayer(), b.GetGameObject().GetLayer())) return;
    if (a.isTrigger || b.isTrigger) {
        if (!a.body && !b.body) return;
        NotifySide(a, [&](Behaviour& listener) { listener.OnTriggerEnter(b); });
        if (a.IsInWorld()) NotifySide(b, [&](Behaviour& listener) { listener.OnTriggerEnter(a); });
        return;
    }
    if (!IsDynamic(a.body) && !IsDynamic(b.body)) return;
    // Velocities from before the step: by its end the solver has already taken the impact out.
    const auto velocityOf = [](const Collider& c) { return c.body ? c.body->stepStartVelocity : glm::vec3(0.0f); };
    const glm::vec3 bRelativeToA = velocityOf(b) - velocityOf(a);
    Collision onA = Describe(b, {pair.point, pair.normal}, pair.impulse, bRelativeToA);
    Collision onB = Describe(a, {pair.point, -pair.normal}, pair.impulse, -bRelativeToA);
    NotifySide(a, [&](Behaviour& listener) { listener.OnCollisionEnter(onA); });
    if (a.IsInWorld()) NotifySide(b, [&](Behaviour& listener) { listener.OnCollisionEnter(onB); });
}

// --- Queries ----------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 LayerMask mask, const Rigidbody* ignore, bool includeTriggers) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error("physics: refused a raycast with non-finite values");
        return std::nullopt;
    }
    constexpr float kFarthest = 1e5f;
    const float length = std::min(maxDistance, kFarthest);
    if (length <= 0.0f || glm::dot(direction, direction) == 0.0f) return std::nullopt;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + glm::normalize(direction) * length);
    AddArrivals();
    NearestRay ray(from, to, mask, ignore && ignore->bulletBody ? ignore->bulletBody.get() : nullptr, includeTriggers);
    world->rayTest(from, to, ray);
    return ray.Result(length);
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask) {
    if (!IsFinite(centre) || !std::isfinite(radius)) {
        Log::Error("physics: refused an overlap test with non-finite values");
        return {};
    }
    if (radius <= 0.0f) return {};
    AddArrivals();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    SphereOverlap overlap(probe, mask);
    world->contactTest(&probe, overlap);
    return overlap.found;
}

}  // namespace engine
