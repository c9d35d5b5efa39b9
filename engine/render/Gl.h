#pragma once

// The one place where the platform's OpenGL is chosen: 3.3 core through libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL2) in the browser. Every shader starts with the matching header line.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The context the window asks for.
struct GlContextVersion {
    int major;
    int minor;
    bool embedded;  // OpenGL ES, else a core profile
    const char* name;
};

#ifdef __EMSCRIPTEN__
inline constexpr GlContextVersion kGlContextVersion{3, 0, true, "WebGL2"};
// ES has no default float precision in fragment shaders and none for shadow samplers.
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr GlContextVersion kGlContextVersion{3, 3, false, "OpenGL 3.3 core"};
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

}  // namespace engine
