/*
 * Blends node poses channel by channel, with a bit mask on each node telling which of position,
 * rotation and scale hold animated values. Clear sizes the pose and drops the masks, Sample then
 * fills in what a clip animates, and CrossFade or Override mixes a second pose in. The poses that
 * meet in a blend, the bind pose included, need at least as many nodes as this one, because they
 * are indexed together without a check.
 */
#include "engine/anim/Pose.h"

#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

// Normalised lerp on the near hemisphere: blends are between close poses, and this is cheap.
glm::quat Blend(const glm::quat& a, const glm::quat& b, float weight) {
    // A quaternion and its negative are the same rotation, so flipping b changes nothing but the
    // path, which becomes the short one. Unflipped, an even blend of q and -q would sum to zero
    // and could not be normalised.
    const glm::quat near = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - weight) + near * weight);
}
glm::vec3 Blend(const glm::vec3& a, const glm::vec3& b, float weight) { return glm::mix(a, b, weight); }

template <class T>
void BlendChannel(T NodePose::*member, NodePose::Channel channel, NodePose& into, const NodePose& other,
                  const NodePose& rest, float weight, bool gapsAreRest) {
    const bool mine = into.channels & channel;
    const bool theirs = other.channels & channel;
    // A channel that neither side animates stays unset, in both kinds of blend.
    if (!theirs && !(mine && gapsAreRest)) return;
    // Say only this side animates a position, x is 4, its rest value is 0 and the weight is 0.25:
    // a cross-fade gives 3, while an override has already returned and leaves 4.
    const T& from = mine ? into.*member : rest.*member;
    const T& to = theirs ? other.*member : rest.*member;
    into.*member = Blend(from, to, weight);
    into.channels |= channel;
}

void BlendNode(NodePose& into, const NodePose& other, const NodePose& rest, float weight, bool gapsAreRest) {
    BlendChannel(&NodePose::position, NodePose::kPosition, into, other, rest, weight, gapsAreRest);
    BlendChannel(&NodePose::rotation, NodePose::kRotation, into, other, rest, weight, gapsAreRest);
    BlendChannel(&NodePose::scale, NodePose::kScale, into, other, rest, weight, gapsAreRest);
}

}  // namespace

void Pose::Clear(std::size_t nodeCount) {
    nodes.resize(nodeCount);
    // Only the masks are reset. Old values stay in the nodes and count for nothing until their
    // channel bit is set again.
    for (NodePose& node : nodes) node.channels = 0;
}

void Pose::Sample(const AnimatorState& state, float clipTime) {
    if (!state.clip) return;
    const auto& tracks = state.clip->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const NodeTrack& track = tracks[i];
        // trackNodes runs parallel to the clip's tracks, and each entry must be an index below the
        // count given to Clear.
        NodePose& node = nodes[static_cast<std::size_t>(state.trackNodes[i])];
        if (!track.position.Empty()) {
            node.position = track.position.Sample(clipTime);
            node.channels |= NodePose::kPosition;
        }
        if (!track.rotation.Empty()) {
            node.rotation = track.rotation.Sample(clipTime);
            node.channels |= NodePose::kRotation;
        }
        if (!track.scale.Empty()) {
            node.scale = track.scale.Sample(clipTime);
            node.channels |= NodePose::kScale;
        }
    }
}

void Pose::CrossFade(const Pose& other, float weight, const Pose& bind) {
    for (std::size_t i = 0; i < nodes.size(); ++i) BlendNode(nodes[i], other.nodes[i], bind.nodes[i], weight, true);
}

void Pose::Override(const Pose& other, float weight, const Pose& bind) {
    for (std::size_t i = 0; i < nodes.size(); ++i) BlendNode(nodes[i], other.nodes[i], bind.nodes[i], weight, false);
}

}  // namespace engine
