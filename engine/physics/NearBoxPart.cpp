#include "engine/physics/NearBoxPart.h"

#include <LinearMath/btAabbUtil2.h>

namespace engine {
namespace {

// How far beyond the bounds the part reaches: farther than any contact is looked for.
constexpr btScalar kRoom = 1;

// Half the length from which a box loses the finder the digits it needs for a small shape (a 0.1
// bullet is still met rightly on a box 100 units long, and missed on one of 1230).
constexpr btScalar kLongHalf = 25;

}  // namespace

NearBoxPart::NearBoxPart(const btVector3& half, btScalar margin, const btTransform& partPose) : shape(half), pose(partPose) {
    shape.setMargin(margin);
}

bool NearBoxPart::Needed(const btCollisionShape& shape) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    return half[half.maxAxis()] > kLongHalf;
}

std::optional<NearBoxPart> NearBoxPart::Of(const btBoxShape& box, const btTransform& pose, const btVector3& low,
                                           const btVector3& high) {
    const btVector3 room(kRoom, kRoom, kRoom);
    btVector3 near, far;
    btTransformAabb(low - room, high + room, 0, pose.inverse(), near, far);
    const btVector3 half = box.getHalfExtentsWithMargin();
    near.setMax(-half);
    far.setMin(half);
    const btVector3 size = far - near;
    // Bounds that take in less of the box than its rounded edges stay farther than the room from it.
    const btScalar thinnest = 2 * box.getMargin();
    if (size.x() < thinnest || size.y() < thinnest || size.z() < thinnest) return std::nullopt;
    return NearBoxPart(size / 2, box.getMargin(), pose * btTransform(btQuaternion::getIdentity(), (near + far) / 2));
}

}  // namespace engine
