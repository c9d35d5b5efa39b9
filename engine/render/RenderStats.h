#pragma once

namespace engine {

// What the last frame cost the renderer, over all cameras and the shadow pass.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int objects = 0;  // renderers drawn: meshes, lines and particle systems
    int batches = 0;  // distinct mesh-material pairs in the camera passes
    double submitMilliseconds = 0.0;  // CPU time spent gathering and submitting
};

}  // namespace engine
