#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Gl.h"
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// The GPU copies of meshes, uploaded on first draw. Each vertex array also reads per-instance
// records (attributes 4-10) from the instance buffer it is pointed at for a draw.
class MeshBuffers {
public:
    // One drawn copy of a mesh: where it stands and how its material looks, so that copies with
    // different materials of one texture and blending are drawn by one call.
    struct Instance {
        glm::mat4 model;     // attributes 4-7
        glm::vec4 color;     // 8: the material's main colour
        glm::vec4 emission;  // 9: glow in rgb; w the shading: the MaterialShader, plus 4 where shadows fall on it
        glm::vec4 texture;   // 10: the main texture's scale (xy) and offset (zw), its scrolling included
    };
    static constexpr GLuint kFirstInstanceAttribute = 4;
    static constexpr GLuint kInstanceAttributes = 7;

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
    // Points attributes 4-10 of the bound vertex array at the records in `instances` from `offset` bytes.
    static void PointInstances(GLuint instances, GLintptr offset);
    // Gives the instance attributes of a vertex array that reads no instance buffer this record.
    static void SetConstantInstance(const Instance& instance);
    static void DescribeVertices();

private:
    static void Release(Buffers& buffers);

    std::unordered_map<const Mesh*, Buffers> uploaded;
};

}  // namespace engine
