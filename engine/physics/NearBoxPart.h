#pragma once

#include <optional>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

// The part of a box about some bounds in the world, as a box of its own. Bullet finds the gap
// between two convex shapes from their far points, and a box hundreds of units long, such as a
// street's road, leaves it too few digits for the last centimetres: a small shape on or crossing its
// face is missed, or met with the normal turned over. Against the part near it, the same shape is
// met as against the whole box, the cut faces lying out of its reach. Boxes of an ordinary size are
// met whole: where two faces meet flat, the finder may name another point of them for a part, and
// a body is best turned the same way about it, cut or not.
class NearBoxPart {
public:
    // Whether a shape is a box long enough to be met through its near part.
    static bool Needed(const btCollisionShape& shape);

    // None when the box lies out of reach of the bounds.
    static std::optional<NearBoxPart> Of(const btBoxShape& box, const btTransform& pose, const btVector3& low,
                                         const btVector3& high);

    const btBoxShape& Shape() const { return shape; }
    const btTransform& Pose() const { return pose; }

private:
    NearBoxPart(const btVector3& half, btScalar margin, const btTransform& partPose);

    btBoxShape shape;
    btTransform pose;
};

}  // namespace engine
