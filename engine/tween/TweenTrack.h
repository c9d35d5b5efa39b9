#pragma once

#include <functional>

namespace engine {

template <class V>
using Getter = std::function<V()>;
template <class V>
using Setter = std::function<void(const V&)>;

// The value side of a tween: what it reads when it starts and what it writes as it runs.
// The timing side (delay, loops, ease) is the same for every kind and lives in TweenState.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // Reads the start value; with `relative` the end value is an offset from it.
    virtual void Begin(bool relative) = 0;
    // Writes the value at eased progress: 0 is the start, 1 the end; eases may overshoot.
    virtual void Apply(float progress) = 0;
};

}  // namespace engine
