#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Gl.h"
#include <glm/mat4x4.hpp>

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
// Renderers that share a mesh and a material are drawn together, one instanced call per pair.
// Needs a current GL context for its whole life.
class GlRenderer {
public:
    // A fault, and no renderer, when the programs do not build on this driver.
    static Fault Create(std::unique_ptr<GlRenderer>& out);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws every active, enabled camera of the active scene into the current framebuffer.
    void DrawFrame(int width, int height);
    const RenderStats& Stats() const { return stats; }

private:
    struct Batch {
        std::shared_ptr<const Mesh> mesh;
        const Material* material;
        bool castShadows;
        bool receiveShadows;
        std::vector<glm::mat4> models;
        std::vector<glm::vec4> bounds;   // world bounding spheres of the models: centre, radius
        std::vector<glm::mat4> visible;  // the models inside the current pass's view
        GLintptr offset = 0;             // bytes into the instance buffer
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
    // Keeps the models whose bounds touch the view of `viewProj`, and uploads them.
    void CullAndUpload(const glm::mat4& viewProj);
    void DrawShadows(const Light& light, const Camera& focus);
    void DrawCamera(Camera& camera);
    void DrawSky(const Camera& camera, const CameraView& view);
    void SetFrameUniforms(const CameraView& view);
    void BindMaterial(const Material& material, bool receiveShadows);
    void DrawBatches(bool transparent);
    void DrawLines(const CameraView& view);
    void DrawParticles(const CameraView& view);
    void DrawDynamic(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, const Material& material);
    void ApplyEffects(Camera& camera, const glm::ivec4& viewport);
    void SetBlending(MaterialShader shader);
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
    glm::mat4 lightViewProj{1.0f};
    bool shadowsDrawn = false;
    Material defaultMaterial, lineMaterial, particleMaterial;

    std::vector<Batch> batches;
    std::vector<const LineRenderer*> lines;
    std::vector<const ParticleSystem*> particleSystems;
    // Reused by every frame's lines and particles, so drawing effects allocates only while they grow.
    std::vector<const ParticleSystem*> particleOrder;
    std::vector<Vertex> dynamicVertexData;
    std::vector<std::uint32_t> dynamicIndexData;
    const Light* sun = nullptr;
    RenderStats stats;
};

}  // namespace engine
