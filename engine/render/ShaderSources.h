#pragma once

namespace engine::shaders {

// GLSL 3.30 core sources of the renderer's programs.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullScreenVertex;
extern const char* const kSkyFragment;
extern const char* const kEffectsFragment;

}  // namespace engine::shaders
