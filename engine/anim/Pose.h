#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct AnimatorState;

// The local pose of one node, with the channels that something animates.
struct NodePose {
    enum Channel : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    std::uint8_t channels = 0;
};

// Local poses of a controller's nodes, indexed like its node list.
class Pose {
public:
    void Clear(std::size_t nodeCount);
    std::size_t Size() const { return nodes.size(); }
    NodePose& operator[](std::size_t node) { return nodes[node]; }
    const NodePose& operator[](std::size_t node) const { return nodes[node]; }

    // The state's clip at `clipTime`; only the channels its tracks animate are set.
    void Sample(const AnimatorState& state, float clipTime);
    // Blends towards `other` by `weight`. A channel only one side animates meets the rest pose of
    // `bind` on the other side, so that nodes settle back when the new state leaves them alone.
    void CrossFade(const Pose& other, float weight, const Pose& bind);
    // Lays `other` over this pose by `weight`; channels `other` does not animate stay as they are.
    void Override(const Pose& other, float weight, const Pose& bind);

private:
    std::vector<NodePose> nodes;
};

}  // namespace engine
