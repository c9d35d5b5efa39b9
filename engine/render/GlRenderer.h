#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Gl.h"
#include <glm/mat4x4.hpp>

#include "engine/render/KeptPicture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuffers.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class ParticleSystem;

// Draws the active scene with OpenGL 3.3 in one forward pass per camera, after one shadow pass.
// Each instance carries its material's colours, texture placement and shading, so one instanced
// call draws every renderer of a mesh whose materials share a texture and a blending (opaque, or
// blended: additive and transparent alike); the shadow pass draws each mesh's casters in one call.
// Needs a current GL context for its whole life.
class GlRenderer {
public:
    // A fault, and no renderer, when the programs do not build on this driver.
    static Fault Create(std::unique_ptr<GlRenderer>& out);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws every active, enabled camera of the active scene into the current framebuffer. While
    // the world is to stand `still`, the picture of its first such frame is shown again instead.
    void DrawFrame(int width, int height, bool still);
    const RenderStats& Stats() const { return stats; }

private:
    // A material as one renderer shows it: what its instances carry, and what their draw binds.
    struct Look {
        MeshBuffers::Instance fields;  // an instance of the look, with the identity for its model matrix
        GLuint texture = 0;
        bool blended = false;
    };
    // The renderers of one mesh, material and pair of shadow switches.
    struct Batch {
        std::shared_ptr<const Mesh> mesh;
        const Material* material;
        bool castShadows;
        bool receiveShadows;
        Look look;
        std::vector<glm::mat4> models;
        std::vector<glm::vec4> bounds;  // world bounding spheres of the models: centre, radius
    };
    // Instances side by side in the instance buffer that one call draws: of one mesh, and in a
    // camera pass of one texture and blending, those of `first`.
    struct Run {
        const Batch* first;
        GLintptr offset;  // bytes into the instance buffer
        GLsizei count;
    };
    struct CameraView {
        glm::mat4 viewProj;
        glm::vec3 position;
        glm::vec3 right;
        glm::vec3 up;
    };

    GlRenderer() = default;
    Fault Build();
    void Gather();
    Look LookOf(const Material& material, bool receiveShadows);
    // Uploads the instances whose bounds touch the view of `viewProj`, in runs: the shadow
    // casters' by mesh for the shadow pass, else all by mesh, texture and blending.
    void CullAndUpload(const glm::mat4& viewProj, bool shadowPass);
    void DrawShadows(const Light& light, const Camera& focus);
    void DrawCamera(Camera& camera);
    void DrawSky(const Camera& camera, const CameraView& view);
    void SetFrameUniforms(const CameraView& view);
    void DrawRuns(bool blended);
    void DrawInstances(const Run& run);
    void DrawLines(const CameraView& view);
    static bool CastsShadow(const Batch& batch);
    void DrawParticles(const CameraView& view);
    static void AddParticleQuads(const ParticleSystem& system, const CameraView& view, std::vector<Vertex>& vertices,
                                 std::vector<std::uint32_t>& indices);
    void DrawDynamic(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, const Material& material);
    void ApplyEffects(Camera& camera, const glm::ivec4& viewport);
    static void SetBlending(bool blended);
    void CountDraw(int triangles);

    std::unique_ptr<ShaderProgram> surface, shadow, sky, effects;
    MeshBuffers meshes;
    std::unique_ptr<TextureCache> textures;
    GLuint instanceBuffer = 0;
    GLsizeiptr instanceCapacity = 0;
    GLuint dynamicArray = 0, dynamicVertices = 0, dynamicIndices = 0;
    GLuint emptyArray = 0;  // full-screen passes make their vertices in the shader
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    GLuint sceneCopy = 0;
    glm::ivec2 sceneCopySize{0};
    KeptPicture stillWorld;
    glm::mat4 lightViewProj{1.0f};
    bool shadowsDrawn = false;
    Material defaultMaterial, lineMaterial, particleMaterial;

    std::vector<Batch> batches;
    std::vector<MeshBuffers::Instance> instances;  // of the current pass, and its runs
    std::vector<Run> runs;
    std::vector<const LineRenderer*> lines;
    std::vector<const ParticleSystem*> particleSystems;
    // Reused by every frame's lines and particles, so drawing effects allocates only while they grow.
    std::vector<const ParticleSystem*> particleOrder;
    std::vector<const Material*> particleMaterials;  // of the systems alight, in the order they are drawn
    std::vector<Vertex> dynamicVertexData;
    std::vector<std::uint32_t> dynamicIndexData;
    const Light* sun = nullptr;
    RenderStats stats;
};

}  // namespace engine
