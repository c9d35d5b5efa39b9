#pragma once

namespace engine {

class Animator;

// Code attached to a state in controller data, by its registered type name. A fresh instance is
// made each time the state is entered; the hooks run after the frame's poses are applied.
class StateCallback {
public:
    virtual ~StateCallback() = default;

    virtual void OnStateEnter(Animator& /*animator*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/) {}  // every frame the state plays, the entry frame included
    virtual void OnStateExit(Animator& /*animator*/) {}
};

}  // namespace engine
