#pragma once

#include "engine/input/InputFrame.h"

namespace engine {

// Where input comes from: the window's events or a script. Sampled once a frame.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // What happened since the previous sample.
    virtual InputFrame Sample() = 0;
};

}  // namespace engine
