/*
 * Uploads meshes to the GPU once and hands out their buffers again on later requests. Get finds or
 * builds the entry for a mesh; the caller then binds its vertex array and calls PointInstances,
 * which supplies the per-instance attributes Get has enabled. SetConstantInstance instead serves
 * vertex arrays in which those attributes are not enabled. The entries belong to this object, and
 * its destructor deletes their GL objects, so the context must still be current then.
 */
#include "engine/render/MeshBuffers.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

namespace {

const void* AttributeOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Around the centre of the box of the vertices: not the tightest sphere, but a close one for
// the shapes meshes have.
glm::vec4 BoundingSphere(const Mesh& mesh) {
    // An empty mesh has no front vertex to start the box from; it gets a sphere of radius 0 at the
    // origin.
    if (mesh.vertices.empty()) return glm::vec4(0.0f);
    glm::vec3 low = mesh.vertices.front().position, high = low;
    for (const Vertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    // For corners (0,0,0), (4,0,0) and (0,2,0) the box centre is (2,1,0) and the radius √5, about
    // 2.24.
    const glm::vec3 centre = (low + high) * 0.5f;
    float radius = 0.0f;
    for (const Vertex& vertex : mesh.vertices) radius = std::max(radius, glm::length(vertex.position - centre));
    return {centre, radius};
}

}  // namespace

MeshBuffers::~MeshBuffers() {
    for (auto& [mesh, buffers] : uploaded) Release(buffers);
}

void MeshBuffers::Release(Buffers& buffers) {
    glDeleteVertexArrays(1, &buffers.vertexArray);
    glDeleteBuffers(1, &buffers.vertices);
    glDeleteBuffers(1, &buffers.indices);
}

// Needs both the vertex array and the vertex buffer bound: each pointer call records the current
// GL_ARRAY_BUFFER in the bound vertex array.
void MeshBuffers::DescribeVertices() {
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, AttributeOffset(offsetof(Vertex, color)));
}

// `mesh` must not be null. The returned reference survives later insertions into the map, but not
// the replacement of its own entry.
const MeshBuffers::Buffers& MeshBuffers::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto found = uploaded.find(mesh.get());
    if (found != uploaded.end()) {
        // For a freed mesh lock() gives null, so a new mesh at the same address fails the
        // comparison and the stale buffers are released before the new upload.
        if (found->second.source.lock() == mesh) return found->second;
        Release(found->second);
        uploaded.erase(found);
    }
    Buffers buffers;
    buffers.source = mesh;
    buffers.indexCount = static_cast<GLsizei>(mesh->indices.size());
    buffers.bounds = BoundingSphere(*mesh);
    glGenVertexArrays(1, &buffers.vertexArray);
    glBindVertexArray(buffers.vertexArray);
    glGenBuffers(1, &buffers.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(), GL_STATIC_DRAW);
    DescribeVertices();
    glGenBuffers(1, &buffers.indices);
    // The index buffer binding is part of the vertex array's state, so it has to be made while the
    // vertex array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint attribute = kFirstInstanceAttribute; attribute < kFirstInstanceAttribute + kInstanceAttributes; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    return uploaded.emplace(mesh.get(), buffers).first->second;
}

void MeshBuffers::PointInstances(GLuint instances, GLintptr offset) {
    static_assert(sizeof(Instance) == kInstanceAttributes * sizeof(glm::vec4), "an instance is its attributes' vec4s, packed");
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // A record is 7 × 16 = 112 bytes. With an offset of 224 the draw starts at the third record,
    // and its colour (i = 4) is read from byte 288.
    for (GLuint i = 0; i < kInstanceAttributes; ++i)
        glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              AttributeOffset(static_cast<std::size_t>(offset) + i * sizeof(glm::vec4)));
}

void MeshBuffers::SetConstantInstance(const Instance& instance) {
    const std::array<const glm::vec4*, kInstanceAttributes> fields = {&instance.model[0], &instance.model[1], &instance.model[2],
                                                                      &instance.model[3], &instance.color, &instance.emission,
                                                                      &instance.texture};
    // These values are context state, not part of a vertex array, and apply only where the
    // attribute's array is disabled.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) glVertexAttrib4fv(kFirstInstanceAttribute + i, &fields[i]->x);
}

}  // namespace engine
