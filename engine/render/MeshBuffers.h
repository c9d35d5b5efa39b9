#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Gl.h"
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// The GPU copies of meshes, uploaded on first draw. Each vertex array also reads per-instance
// model matrices (attributes 4-7) from the instance buffer it is pointed at for a draw.
class MeshBuffers {
public:
    struct Buffers {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        glm::vec4 bounds{0.0f};  // a sphere around the vertices: centre, radius
        std::weak_ptr<const Mesh> source;  // a freed mesh whose address is reused must not match
    };

    MeshBuffers() = default;
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    const Buffers& Get(const std::shared_ptr<const Mesh>& mesh);
    // Points attributes 4-7 of the bound vertex array at matrices in `instances` from `offset` bytes.
    static void PointInstances(GLuint instances, GLintptr offset);
    static void DescribeVertices();

private:
    static void Release(Buffers& buffers);

    std::unordered_map<const Mesh*, Buffers> uploaded;
};

}  // namespace engine
