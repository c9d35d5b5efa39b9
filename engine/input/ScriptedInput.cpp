/*
 * Gathers scripted pointer, motion and key changes, then hands them over as one frame; held state
 * and position carry on to the next.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <utility>

namespace engine {

void ScriptedInput::SetPointer(bool down, glm::vec2 at) {
    // Edges are kept apart from the state, so a tap between two samples still reports both.
    if (down && !held) pressedSinceSample = true;
    if (!down && held) releasedSinceSample = true;
    held = down;
    position = at;
}

void ScriptedInput::AddMotion(glm::vec2 pixels, int frames) {
    frames = std::max(frames, 1);
    // The queue only grows, so a longer earlier drag keeps its tail; (10, 0) over 2 frames adds
    // (5, 0) to each.
    if (motionPerFrame.size() < static_cast<std::size_t>(frames)) motionPerFrame.resize(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) motionPerFrame[static_cast<std::size_t>(i)] += pixels / static_cast<float>(frames);
}

void ScriptedInput::PressKey(std::string name) { keys.push_back(std::move(name)); }

InputFrame ScriptedInput::Sample() {
    InputFrame frame;
    if (!motionPerFrame.empty()) {
        frame.motion = motionPerFrame.front();
        motionPerFrame.pop_front();
        position += frame.motion;
    }
    frame.held = held;
    frame.pressed = std::exchange(pressedSinceSample, false);
    frame.released = std::exchange(releasedSinceSample, false);
    frame.position = position;
    frame.keysPressed = std::exchange(keys, {});
    return frame;
}

}  // namespace engine
