/*
 * Turns the active scene's renderers into OpenGL draw calls, one frame at a time. DrawFrame
 * gathers mesh batches, lines and particle systems once, draws the sun's depth map, then lets each
 * camera draw from that same gathered data. Each mesh pass culls the batches into one instance
 * array and a list of runs; the next pass overwrites both, so a pass has to issue its draws before
 * CullAndUpload is called again. Lines and particles go through a shared pair of dynamic buffers
 * instead, as world-space triangles. GL state carries over from step to step, so most steps rely
 * on what the one before left set.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <tuple>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/BrokenGlassEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NightVisionEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/WaterDropsEffect.h"

namespace engine {

namespace {

constexpr GLsizei kShadowMapSize = 2048;
// Unit 0 is left to the material textures. SetFrameUniforms binds the shadow map here and then
// makes unit 0 active again, which the plain glBindTexture calls of the draws count on.
constexpr GLint kShadowUnit = 1;

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

bool IsTransparent(MaterialShader shader) { return shader == MaterialShader::Additive || shader == MaterialShader::Transparent; }

}  // namespace

// `out` is written only after Build succeeds. On a fault the half-built renderer is destroyed
// here; its destructor may then pass names that are still zero, which the glDelete calls ignore.
Fault GlRenderer::Create(std::unique_ptr<GlRenderer>& out) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (auto fault = renderer->Build()) return fault;
    out = std::move(renderer);
    return {};
}

Fault GlRenderer::Build() {
    if (auto fault = ShaderProgram::Link(shaders::kSurfaceVertex, shaders::kSurfaceFragment, "surface", surface)) return fault;
    if (auto fault = ShaderProgram::Link(shaders::kShadowVertex, shaders::kShadowFragment, "shadow", shadow)) return fault;
    if (auto fault = ShaderProgram::Link(shaders::kFullScreenVertex, shaders::kSkyFragment, "sky", sky)) return fault;
    if (auto fault = ShaderProgram::Link(shaders::kFullScreenVertex, shaders::kEffectsFragment, "screen effects", effects))
        return fault;
    textures = std::make_unique<TextureCache>();

    glGenBuffers(1, &instanceBuffer);
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes, so the full-screen passes bind this one.
    glGenVertexArrays(1, &emptyArray);
    glGenVertexArrays(1, &dynamicArray);
    glBindVertexArray(dynamicArray);
    glGenBuffers(1, &dynamicVertices);
    // Attribute pointers record the buffer bound at the time they are set, so the vertex buffer is
    // bound before its layout is described.
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices);
    MeshBuffers::DescribeVertices();
    glGenBuffers(1, &dynamicIndices);
    // The index buffer binding is part of the vertex array's state. Made while dynamicArray is
    // bound, it comes back whenever DrawDynamic binds that array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices);
    glBindVertexArray(0);

    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup yields the result of the depth test rather than the depth, as a
    // shadow sampler needs, and linear filtering then blends neighbouring results into softer
    // edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum noColour = GL_NONE;  // glDrawBuffers: ES has no glDrawBuffer
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    // The status is kept in a variable so that the default framebuffer is bound again on the
    // failing path too.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) return "the shadow map framebuffer is incomplete on this driver";
    // Only the name is made here. ApplyEffects gives the texture its storage once an effect runs
    // and the viewport size is known.
    glGenTextures(1, &sceneCopy);

    defaultMaterial.name = "Default";
    lineMaterial.name = "Line";
    lineMaterial.shader = MaterialShader::Unlit;
    particleMaterial.name = "Particle";
    particleMaterial.shader = MaterialShader::Additive;
    particleMaterial.SetTexture(Material::kMainTexture, "Dot");
    return {};
}

GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteVertexArrays(1, &dynamicArray);
    glDeleteBuffers(1, &dynamicVertices);
    glDeleteBuffers(1, &dynamicIndices);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    glDeleteTextures(1, &sceneCopy);
}

void GlRenderer::DrawFrame(int width, int height, bool still) {
    const auto started = std::chrono::steady_clock::now();
    // Cleared before the kept picture is tried, so a frame that merely shows it again reports no
    // draws.
    stats = {};
    // A moving frame drops the kept picture, so a later still period starts with a fresh one. In a
    // still frame, Show returning true ends the work here; otherwise the frame is drawn in full
    // and handed to Keep at the end.
    if (!still) stillWorld.Forget();
    else if (stillWorld.Show(width, height)) return;
    Gather();
    stats.gatherMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles face out where cross(b - a, c - a) points; in a left-handed world seen through a
    // projection that keeps x right and y up, those turn clockwise on screen.
    glFrontFace(GL_CW);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, and the cameras may cover only part of the window, so the
    // test is off while the whole window is cleared to black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const std::vector<Camera*> cameras = Camera::AllInDrawOrder();
    shadowsDrawn = false;
    // There is one shadow map for the frame, placed around the main camera or, without one, the
    // first in draw order. The other cameras read the same map.
    Camera* focus = Camera::Main();
    if (!focus && !cameras.empty()) focus = cameras.front();
    if (sun && sun->shadows && focus) DrawShadows(*sun, *focus);
    // Nothing but the shadow pass has drawn so far, so the running total is exactly its share.
    stats.shadowDrawCalls = stats.drawCalls;
    for (Camera* camera : cameras) DrawCamera(*camera);
    glBindVertexArray(0);
    if (still) stillWorld.Keep(width, height);
    // Measured from the same start as the gathering time, and so includes it.
    stats.submitMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Blended batches stay out of the depth map even when their renderer's switch is on. The look is
// read here, so Gather must have filled it in first.
bool GlRenderer::CastsShadow(const Batch& batch) { return batch.castShadows && !batch.look.blended; }

GlRenderer::Look GlRenderer::LookOf(const Material& material, bool receiveShadows) {
    const TextureSlot& main = material.GetTextureSlot();
    const glm::vec2 scroll(material.GetFloat("_ScrollX"), material.GetFloat("_ScrollY"));
    // With TextureScroll::Offset the scroll values are added as they stand; otherwise they are a
    // speed. A scroll of 0.5 at time 3 moves the texture by 1.5.
    const glm::vec2 offset = main.offset + (material.scroll == TextureScroll::Offset ? scroll : scroll * static_cast<float>(Time::time));
    const glm::vec3 emission = material.HasColor("_EmissionColor") ? Rgb(material.GetColor("_EmissionColor")) : glm::vec3(0.0f);
    // Two facts packed in one float: the shader's number, plus 4 when shadows are received. Shader
    // 2 gives 2 or 6. The numbers must stay below 4, or an unshadowed material would read as a
    // shadowed one.
    const auto shading = static_cast<float>(static_cast<int>(material.shader) + (receiveShadows ? 4 : 0));
    Look look;
    look.fields = {glm::mat4(1.0f), Rgba(material.GetColor()), glm::vec4(emission, shading), glm::vec4(main.scale, offset)};
    look.texture = textures->Get(main.texture);
    look.blended = IsTransparent(material.shader);
    return look;
}

void GlRenderer::Gather() {
    batches.clear();
    lines.clear();
    particleSystems.clear();
    sun = Light::Sun();
    // Maps each combination to a position in `batches`, not a pointer, because the vector may move
    // its elements as it grows. The shadow switches are in the key because one alters the look and
    // the other decides whether the batch joins the shadow pass.
    std::map<std::tuple<const Mesh*, const Material*, bool, bool>, std::size_t> index;
    ForEachObjectOfType<MeshRenderer>([&](MeshRenderer& renderer) {
        if (!renderer.IsActiveAndEnabled() || !renderer.GetMesh()) return;
        const Material* material = renderer.GetDrawnMaterial() ? renderer.GetDrawnMaterial() : &defaultMaterial;
        const auto key = std::make_tuple(renderer.GetMesh().get(), material, renderer.castShadows, renderer.receiveShadows);
        auto [slot, added] = index.try_emplace(key, batches.size());
        if (added) batches.push_back({renderer.GetMesh(), material, renderer.castShadows, renderer.receiveShadows, {}, {}, {}});
        Batch& batch = batches[slot->second];
        const glm::mat4& model = renderer.GetTransform().GetLocalToWorldMatrix();
        const glm::vec4 local = meshes.Get(batch.mesh).bounds;
        // A sphere has one radius, so the longest axis of the model matrix scales it. A radius of
        // 0.5 under a scale of (1, 3, 2) becomes 1.5.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        batch.models.push_back(model);
        batch.bounds.emplace_back(glm::vec3(model * glm::vec4(glm::vec3(local), 1.0f)), local.w * scale);
    });
    ForEachObjectOfType<LineRenderer>([&](LineRenderer& line) {
        if (!line.IsActiveAndEnabled()) return;
        lines.push_back(&line);
        ++stats.objects;
    });
    ForEachObjectOfType<ParticleSystem>([&](ParticleSystem& particles) {
        if (!particles.IsActiveAndEnabled()) return;
        particleSystems.push_back(&particles);
        ++stats.objects;
    });
    stats.batches = static_cast<int>(batches.size());
    // Looks are made once per batch rather than per renderer, and before the sort below, which
    // compares their blending and texture.
    for (Batch& batch : batches) batch.look = LookOf(*batch.material, batch.receiveShadows);
    // One mesh's batches side by side, the meshes in the order they were met, and within a mesh
    // those of one blending and texture: each draw of a pass is then a stretch of batches. The
    // shadow pass, which needs no material, skips the batches that cast none and draws a mesh's
    // casters in one stretch.
    std::map<const Mesh*, std::size_t> meshOrder;
    // A mesh met again keeps its first number: batches of meshes A, B, A give A 0 and B 1.
    for (const Batch& batch : batches) meshOrder.try_emplace(batch.mesh.get(), meshOrder.size());
    const auto order = [&](const Batch& batch) { return std::tuple(meshOrder.at(batch.mesh.get()), batch.look.blended, batch.look.texture); };
    std::stable_sort(batches.begin(), batches.end(), [&](const Batch& a, const Batch& b) { return order(a) < order(b); });
}

void GlRenderer::CullAndUpload(const glm::mat4& viewProj, bool shadowPass) {
    // The six planes of the view volume, each as (normal, distance) with the inside positive.
    std::array<glm::vec4, 6> planes;
    // glm stores matrices by column, so a row is picked out of the four columns one element at a
    // time.
    const glm::vec4 row0{viewProj[0][0], viewProj[1][0], viewProj[2][0], viewProj[3][0]};
    const glm::vec4 row1{viewProj[0][1], viewProj[1][1], viewProj[2][1], viewProj[3][1]};
    const glm::vec4 row2{viewProj[0][2], viewProj[1][2], viewProj[2][2], viewProj[3][2]};
    const glm::vec4 row3{viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]};
    // A point is inside when its clip x, y and z each lie between -w and w, and each sum or
    // difference of rows states one of those six limits. The z pair assumes OpenGL's depth range,
    // which orthoLH_NO also gives the light.
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Dividing by the normal's length turns the plane equation into a distance in world units,
    // which can be compared with a radius.
    for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
    // A sphere is dropped only when it lies wholly behind one plane. With radius 2 and its centre
    // 1.5 outside, -1.5 is not below -2, so it stays. A sphere near a corner may pass though
    // unseen, which costs some drawing but loses nothing.
    const auto inside = [&](const glm::vec4& sphere) {
        for (const glm::vec4& plane : planes)
            if (glm::dot(glm::vec3(plane), glm::vec3(sphere)) + plane.w < -sphere.w) return false;
        return true;
    };
    // Only neighbouring batches are joined, so this relies on the order Gather sorted them into.
    const auto drawnTogether = [shadowPass](const Batch& a, const Batch& b) {
        return a.mesh == b.mesh && (shadowPass || (a.look.blended == b.look.blended && a.look.texture == b.look.texture));
    };
    instances.clear();
    runs.clear();
    for (const Batch& batch : batches) {
        if (shadowPass && !CastsShadow(batch)) continue;
        const std::size_t before = instances.size();
        for (std::size_t i = 0; i < batch.models.size(); ++i) {
            if (!inside(batch.bounds[i])) continue;
            instances.push_back(batch.look.fields);
            instances.back().model = batch.models[i];
        }
        // A batch culled to nothing opens no run and does not split one. Neighbours with 3 and 2
        // visible instances that may be drawn together become one run of 5.
        if (instances.size() == before) continue;
        if (runs.empty() || !drawnTogether(*runs.back().first, batch))
            runs.push_back({&batch, static_cast<GLintptr>(before * sizeof(MeshBuffers::Instance)), 0});
        runs.back().count += static_cast<GLsizei>(instances.size() - before);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshBuffers::Instance));
    // Room for twice the need is taken when the store is too small, and it is not given back, so
    // small rises in the instance count leave the size alone.
    if (bytes > instanceCapacity) instanceCapacity = bytes * 2;
    // A fresh store for each pass, so the driver need not wait for the draws of the last one.
    glBufferData(GL_ARRAY_BUFFER, std::max<GLsizeiptr>(instanceCapacity, 1), nullptr, GL_STREAM_DRAW);
    // An empty upload is skipped: WebGL reads a length of zero as "to the end of the source".
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

void GlRenderer::CountDraw(int triangles) {
    ++stats.drawCalls;
    stats.triangles += triangles;
}

void GlRenderer::DrawInstances(const Run& run) {
    const MeshBuffers::Buffers& buffers = meshes.Get(run.first->mesh);
    glBindVertexArray(buffers.vertexArray);
    // Neither GL 3.3 nor ES 3.0 can start an instanced draw at a chosen instance, so the instance
    // attributes are pointed at the run's first byte instead. They belong to the vertex array,
    // which therefore has to be bound first.
    MeshBuffers::PointInstances(instanceBuffer, run.offset);
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, run.count);
    CountDraw(run.first->mesh->TriangleCount() * run.count);
}

void GlRenderer::DrawShadows(const Light& light, const Camera& focus) {
    const glm::vec3 direction = glm::normalize(light.GetTransform().GetForward());
    // The lit box is shadowDistance wide and centred half that far ahead of the camera. A distance
    // of 60 gives a radius of 30 and a box from the camera to 60 units along its gaze, at about
    // 0.03 units per texel.
    const float radius = light.shadowDistance * 0.5f;
    const Transform& eye = focus.GetTransform();
    glm::vec3 centre = eye.GetPosition() + eye.GetForward() * radius;
    // A light pointing almost straight up or down would be parallel to the usual up vector, and
    // lookAt would have no sideways axis to build from.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's eye stands three radii back and the depth range below runs to six, so the centre
    // sits midway and casters well outside the box towards the light still count.
    const glm::mat4 view = glm::lookAtLH(centre - direction * radius * 3.0f, centre, up);
    // Whole shadow-map texels per move, so shadow edges stay still while the camera travels.
    const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
    glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    // The world origin is moved to the nearest whole texel in light space and the whole view moves
    // with it. With a texel of 0.03, an origin.x of 0.10 rounds to 0.09, a shift of -0.01.
    const glm::vec2 snap{std::round(origin.x / texel) * texel - origin.x, std::round(origin.y / texel) * texel - origin.y};
    const glm::mat4 snapped = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * view;
    lightViewProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6.0f) * snapped;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 3.0f);
    CullAndUpload(lightViewProj, true);
    shadow->Use();
    shadow->Set("uLightViewProj", lightViewProj);
    for (const Run& run : runs) DrawInstances(run);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowsDrawn = true;
}

void GlRenderer::DrawCamera(Camera& camera) {
    const glm::vec4 rect = camera.PixelRect();
    const glm::ivec4 viewport{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.z), static_cast<int>(rect.w)};
    if (viewport.z <= 0 || viewport.w <= 0) return;
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // The viewport does not limit glClear, but the scissor box does. Without it this camera's
    // clear would wipe the pictures of the others.
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    // Unless a solid colour is asked for, the colour is left alone: the sky covers it, and other
    // modes draw over what is already there.
    glClear(camera.clearFlags == CameraClear::SolidColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);

    const Transform& eye = camera.GetTransform();
    const CameraView view{camera.ProjectionMatrix() * camera.ViewMatrix(), eye.GetPosition(), eye.GetRight(), eye.GetUp()};
    CullAndUpload(view.viewProj, false);
    // Adds what this camera sees, so a mesh in view of two cameras counts twice, while Gather
    // counted lines and particle systems once.
    stats.objects += static_cast<int>(instances.size());
    if (camera.clearFlags == CameraClear::Sky) DrawSky(camera, view);

    // The sky has its own program, so the surface program is taken up after it and stays in use
    // through the particles.
    surface->Use();
    SetFrameUniforms(view);
    glDisable(GL_BLEND);
    DrawRuns(false);
    const int beforeLines = stats.drawCalls;
    DrawLines(view);
    stats.lineDrawCalls += stats.drawCalls - beforeLines;
    // Blended surfaces and particles are still hidden by the solid geometry drawn before them, but
    // write no depth, so they cannot cut holes in one another.
    glDepthMask(GL_FALSE);
    DrawRuns(true);
    const int beforeParticles = stats.drawCalls;
    DrawParticles(view);
    stats.particleDrawCalls += stats.drawCalls - beforeParticles;
    // Clearing depth obeys this mask too, so it must be on again before the next camera or frame
    // clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Comes last because it works on a copy of this camera's finished picture. The scissor box is
    // still on and keeps the pass within the viewport.
    ApplyEffects(camera, viewport);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawSky(const Camera& camera, const CameraView& view) {
    sky->Use();
    sky->Set("uInverseViewProj", glm::inverse(view.viewProj));
    sky->Set("uCameraPosition", view.position);
    sky->Set("uTop", Rgb(camera.skyTopColor));
    sky->Set("uHorizon", Rgb(camera.skyHorizonColor));
    glDepthMask(GL_FALSE);
    // With culling off, the winding of the shader-made triangle does not matter.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GlRenderer::SetFrameUniforms(const CameraView& view) {
    const RenderSettings& settings = RenderSettings::Current();
    surface->Set("uViewProj", view.viewProj);
    surface->Set("uLightViewProj", lightViewProj);
    surface->Set("uCameraPosition", view.position);
    // Without a sun the direction is still a valid unit vector, while the black light and zero
    // shadow strength below take away its effect.
    surface->Set("uLightDirection", sun ? glm::normalize(sun->GetTransform().GetForward()) : glm::vec3(0, -1, 0));
    surface->Set("uLightColor", sun ? Rgb(sun->color) * sun->intensity : glm::vec3(0.0f));
    surface->Set("uShadowStrength", sun ? sun->shadowStrength : 0.0f);
    surface->Set("uAmbientSky", Rgb(settings.ambientSkyColor));
    surface->Set("uAmbientGround", Rgb(settings.ambientGroundColor));
    surface->Set("uFog", settings.fog ? 1 : 0);
    surface->Set("uFogColor", Rgb(settings.fogColor));
    surface->Set("uFogRange", glm::vec2(settings.fogStart, settings.fogEnd));
    surface->Set("uShadows", shadowsDrawn ? 1 : 0);
    surface->Set("uTexture", 0);
    surface->Set("uShadowMap", kShadowUnit);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);
}

// Blended surfaces leave the program premultiplied (see the surface shader), additive or not.
void GlRenderer::SetBlending(bool blended) {
    if (!blended) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // The output colour is added whole and the picture behind is scaled by 1 - alpha. An output of
    // 0.4 over 0.5 gives 0.9 at alpha 0, which is pure addition, and 0.65 at alpha 0.5.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Runs twice over the list of one CullAndUpload, first for the opaque runs and then for the
// blended ones.
void GlRenderer::DrawRuns(bool blended) {
    SetBlending(blended);
    for (const Run& run : runs) {
        if (run.first->look.blended != blended) continue;
        glBindTexture(GL_TEXTURE_2D, run.first->look.texture);
        DrawInstances(run);
    }
}

void GlRenderer::DrawDynamic(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, const Material& material) {
    if (indices.empty()) return;
    const Look look = LookOf(material, false);
    // Set for each draw because line and particle materials may be of either kind. DrawRuns sets
    // its own blending, so nothing needs restoring.
    SetBlending(look.blended);
    glBindTexture(GL_TEXTURE_2D, look.texture);
    // Has to come before the index upload, which goes to whichever index buffer the bound vertex
    // array holds.
    glBindVertexArray(dynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STREAM_DRAW);
    // Dynamic geometry is already in world space: its one instance has the identity for a model matrix.
    MeshBuffers::SetConstantInstance(look.fields);
    // Ribbons and quads have no back, and their winding depends on where they are seen from, so
    // both sides are drawn.
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glEnable(GL_CULL_FACE);
    CountDraw(static_cast<int>(indices.size() / 3));
}

void GlRenderer::DrawLines(const CameraView& view) {
    for (const LineRenderer* line : lines) {
        const std::vector<glm::vec3> points = line->WorldPositions();
        if (points.size() < 2) continue;
        std::vector<Vertex>& vertices = dynamicVertexData;
        std::vector<std::uint32_t>& indices = dynamicIndexData;
        vertices.clear();
        indices.clear();
        const glm::vec4 color{line->color.r, line->color.g, line->color.b, line->color.a};
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The direction at a point runs from its previous neighbour to its next, which smooths
            // the bends. An end point stands in for its missing neighbour, so point 0 uses p1 -
            // p0.
            const glm::vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1];
            glm::vec3 side = glm::cross(along, view.position - points[i]);
            // The side is at right angles to both the line and the gaze, which turns the ribbon to
            // the camera. Where the line points straight at the eye the cross product vanishes and
            // cannot be normalised, so the camera's right is used.
            side = glm::length(side) > 1e-6f ? glm::normalize(side) * (line->width * 0.5f) : view.right * (line->width * 0.5f);
            // Spaced by point number, not by length: five points give 0, 0.25, 0.5, 0.75 and 1.
            // The check for two points above rules out a division by zero.
            const float u = static_cast<float>(i) / static_cast<float>(points.size() - 1);
            vertices.push_back({points[i] - side, {0, 1, 0}, {u, 0}, color});
            vertices.push_back({points[i] + side, {0, 1, 0}, {u, 1}, color});
            if (i == 0) continue;
            // The first of the previous point's two vertices. At i = 2 it is 2, and the triangles
            // are 2, 3, 5 and 2, 5, 4.
            const auto base = static_cast<std::uint32_t>(2 * i - 2);
            indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
        DrawDynamic(vertices, indices, line->material ? *line->material : lineMaterial);
    }
}

void GlRenderer::DrawParticles(const CameraView& view) {
    // Farthest systems first, so blended smoke over smoke layers the right way round. The systems
    // of one material share one draw, keeping that order among them, and the materials' draws go in
    // the order of their farthest systems: a street full of fires and smoke costs a draw call per
    // particle material, not per system.
    std::vector<const ParticleSystem*>& ordered = particleOrder;
    ordered.assign(particleSystems.begin(), particleSystems.end());
    // Empty systems go before the sort, so they cannot earn their material an earlier place in the
    // order.
    std::erase_if(ordered, [](const ParticleSystem* system) { return system->GetParticleCount() == 0; });
    const auto distance = [&](const ParticleSystem* system) { return glm::length(system->GetTransform().GetPosition() - view.position); };
    // Ties go by address, which holds from frame to frame, without the buffer a stable sort takes.
    std::sort(ordered.begin(), ordered.end(), [&](auto* a, auto* b) {
        const float da = distance(a), db = distance(b);
        return da != db ? da > db : std::less<>{}(a, b);
    });
    const auto materialOf = [&](const ParticleSystem* system) -> const Material& {
        return system->material ? *system->material : particleMaterial;
    };
    std::vector<const Material*>& materials = particleMaterials;
    materials.clear();
    // Materials are listed as first met from far to near. Systems of smoke, fire, smoke give
    // smoke, then fire, and both smoke systems are drawn before the fire.
    for (const ParticleSystem* system : ordered)
        if (std::find(materials.begin(), materials.end(), &materialOf(system)) == materials.end()) materials.push_back(&materialOf(system));
    std::vector<Vertex>& vertices = dynamicVertexData;
    std::vector<std::uint32_t>& indices = dynamicIndexData;
    for (const Material* material : materials) {
        vertices.clear();
        indices.clear();
        for (const ParticleSystem* system : ordered)
            if (&materialOf(system) == material) AddParticleQuads(*system, view, vertices, indices);
        DrawDynamic(vertices, indices, *material);
    }
}

void GlRenderer::AddParticleQuads(const ParticleSystem& system, const CameraView& view, std::vector<Vertex>& vertices,
                                  std::vector<std::uint32_t>& indices) {
    for (const Particle& particle : system.GetParticles()) {
        const glm::vec3 centre = system.WorldPositionOf(particle);
        const float half = system.SizeOf(particle) * 0.5f;
        const Color c = system.ColorOf(particle);
        const glm::vec4 color{c.r, c.g, c.b, c.a};
        // Several systems share these arrays, so indices count from the vertices already there.
        // The second quad starts at 4 and uses 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const glm::vec3 right = view.right * half, up = view.up * half;
        vertices.push_back({centre - right - up, {0, 1, 0}, {0, 0}, color});
        vertices.push_back({centre + right - up, {0, 1, 0}, {1, 0}, color});
        vertices.push_back({centre + right + up, {0, 1, 0}, {1, 1}, color});
        vertices.push_back({centre - right + up, {0, 1, 0}, {0, 1}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void GlRenderer::ApplyEffects(Camera& camera, const glm::ivec4& viewport) {
    const GameObject& object = camera.GetGameObject();
    auto* night = object.GetComponent<NightVisionEffect>();
    auto* glass = object.GetComponent<BrokenGlassEffect>();
    auto* drops = object.GetComponent<WaterDropsEffect>();
    const bool nightOn = night && night->IsActiveAndEnabled();
    const bool glassOn = glass && glass->IsActiveAndEnabled();
    const bool dropsOn = drops && drops->IsActiveAndEnabled() && !drops->GetDrops().empty();
    if (!nightOn && !glassOn && !dropsOn) return;

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneCopy);
    // Storage is remade only when the size changes; cameras with different viewport sizes share
    // this texture and make it change back and forth. The filters need setting because the default
    // one expects mipmaps, which this texture lacks.
    if (sceneCopySize != glm::ivec2(viewport.z, viewport.w)) {
        sceneCopySize = {viewport.z, viewport.w};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewport.z, viewport.w, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The shader cannot read the framebuffer it draws into, so the camera's rectangle is copied
    // out first, with its corner at the texture's origin.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport.x, viewport.y, viewport.z, viewport.w);

    effects->Use();
    effects->Set("uScene", 0);
    effects->Set("uSize", glm::vec2(viewport.z, viewport.w));
    effects->Set("uTime", static_cast<float>(Time::time));
    effects->Set("uNightVision", nightOn ? 1 : 0);
    if (nightOn) {
        effects->Set("uNightTint", Rgb(night->tint));
        effects->Set("uNightBrightness", night->brightness);
        effects->Set("uNightNoise", night->noise);
        effects->Set("uNightVignette", night->vignette);
    }
    effects->Set("uBrokenGlass", glassOn ? 1 : 0);
    if (glassOn) {
        effects->Set("uImpact", glass->impactPoint);
        effects->Set("uCracks", std::clamp(glass->cracks, 1, 32));
        effects->Set("uSeed", glass->seed);
    }
    // Drop positions are taken relative to this viewport's corner: a drop at x 700 in a viewport
    // starting at 640 is passed as 60.
    std::vector<glm::vec4> packed;
    if (dropsOn)
        for (const WaterDropsEffect::Drop& drop : drops->GetDrops())
            packed.emplace_back(drop.screenPoint.x - static_cast<float>(viewport.x), drop.screenPoint.y - static_cast<float>(viewport.y),
                                drop.size, WaterDropsEffect::Wetness(drop));
    effects->Set("uDropCount", static_cast<int>(packed.size()));
    if (!packed.empty()) glUniform4fv(effects->Location("uDrops"), static_cast<GLsizei>(packed.size()), &packed[0].x);

    // The triangle must cover the picture whatever depth lies there. Test and culling are switched
    // on again below because DrawFrame sets them just once, ahead of all the cameras.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
