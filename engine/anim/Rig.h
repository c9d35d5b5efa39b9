#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Json.h"

namespace engine {

class LoadSite;
class Transform;

// A skeleton that clips are written for: node paths, parents before children, with the rest
// position of each node under its parent. Key pose descriptions name its nodes by their last part.
class Rig {
public:
    struct Node {
        std::string path;  // "Hips/Spine/Chest"
        glm::vec3 restPosition{0.0f};
    };

    std::vector<Node> nodes;

    // {"nodes": [{"path": "Hips", "rest": [x, y, z]}]}; null, with the fault at the site, when the
    // data is wrong.
    static std::shared_ptr<Rig> Parse(const Json& data, LoadSite& site);

    // The full path of a node given by its path or by the last part of it; empty when none or several match.
    std::string Resolve(const std::string& name) const;
    // Creates the nodes missing below `root`, at their rest positions.
    void Build(Transform& root) const;
};

}  // namespace engine
