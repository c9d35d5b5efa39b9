#pragma once

namespace engine {

// What the last frame cost the renderer, over all cameras and the shadow pass.
struct RenderStats {
    int drawCalls = 0;
    // Of drawCalls: the shadow map's, the lines' and the particles'; the rest draw meshes, the sky
    // and the screen effects.
    int shadowDrawCalls = 0;
    int lineDrawCalls = 0;
    int particleDrawCalls = 0;
    int triangles = 0;
    int objects = 0;  // renderers drawn: meshes inside a camera's view, lines and particle systems
    int batches = 0;  // distinct mesh-material pairs in the camera passes
    double gatherMilliseconds = 0.0;  // CPU time to collect the scene's renderers into batches
    // CPU time of the whole frame's drawing, gathering included. With a software driver this
    // includes its vertex work, which runs on the submitting thread.
    double submitMilliseconds = 0.0;
};

}  // namespace engine
